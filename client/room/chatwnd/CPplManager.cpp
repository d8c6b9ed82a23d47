#include "client/room/chatwnd/CPplManager.h"

#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesturePalette.h"

#include <string>

using win::CFrameWnd;

IMPLEMENT_DYNCREATE(CPplManager, CFrameWnd)

CPplManager::CPplManager() = default;

CPplManager::~CPplManager()
{
    m_gestures.reset();
    m_emoticons.reset();
}

void CPplManager::CreatePalettes(const std::string& emoticonPath, const std::string& gestureFolder)
{
    if (m_gestures)
        return;
    m_emoticons = std::make_unique<CEmoticonPalette>();
    m_gestures = std::make_unique<CGesturePalette>();
    m_emoticons->Create();
    m_emoticons->LoadSettings(emoticonPath);
    m_gestures->Create();
    m_gestures->SetFolder(gestureFolder, 0);
    m_gestures->companion = m_emoticons.get();
}

void CPplManager::ShowToolBar(bool show)
{
    toolBarCalls.push_back(show);
    Note("ShowToolBar " + std::to_string(show ? 1 : 0));
    if (!m_toolBar.m_hWnd)
        return;
    m_toolBar.ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
    // No show or hide left waiting for the row's idle update to undo this.
    m_toolBar.ShowRow(show ? 1 : 0);
}

void CPplManager::Rebuild(int flag)
{
    rebuilds.push_back(flag);
    Note("Rebuild " + std::to_string(flag));
}

void CPplManager::Note(const std::string& call)
{
    if (callLog)
        callLog->push_back(call);
}

win::BOOL CPplManager::OnCreateClient(win::LPCREATESTRUCT /*lpcs*/, win::CCreateContext* /*pContext*/)
{
    // The bar stays hidden until a room mode asks for it.
    if (!m_toolBar.Create(this))
        return FALSE;
    m_toolBar.ShowWindow(win::SW_HIDE);
    m_toolBar.ShowRow(0);
    return TRUE;
}
