#include "client/app/chatwindow/ProgramChatWndSite.h"

#include "client/app/avatarsites/ProgramRoomWindows.h"
#include "client/app/browsersites/ProgramBrowserFrames.h"
#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/browser/frames/CBrowserWnd.h"
#include "client/browser/view/CBrowser.h"
#include "client/community/tips/SplashWindow.h"
#include "client/core/place/ChatWindowMessages.h"
#include "client/room/chatwnd/IStatusPicture.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/avatars/AvatarFaceCommands.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/IPeoplePane.h"
#include "lib/zx/place/ZxMember.h"
#include "resources/ZxRes.h"

#include <algorithm>
#include <iterator>

ProgramChatWndSite::ProgramChatWndSite(CRarozedApp& app, IChatLines& lines, const ChatWndSiteParts& parts)
    : m_app(app), m_chat(*parts.chat), m_statusPicture(*parts.statusPicture),
      m_tabHostSite(app, *parts.chat, parts.memberWindows->Pending()),
      m_inputSite(app, *parts.chat, parts.roomWindows->WordFilter()),
      m_broadcastSite(app, *parts.chat, *parts.placeLinks),
      m_pageMaker(m_inputSite, m_broadcastSite, *parts.memberWindows, app, lines, app, *parts.roomApp),
      m_directorySite(app, *parts.browserHost, parts.browserFrames), m_idleSite(app),
      m_layout(app.GetSettings()), m_menuState(app, *parts.places), m_animatorSite(app, *parts.chat),
      m_memberWindows(*parts.memberWindows), m_people(parts.people), m_transfers(parts.transfers),
      m_browserFrames(parts.browserFrames), m_roomApp(*parts.roomApp)
{
}

bool ProgramChatWndSite::GetToolBarItem(int bar, int index, ToolBarItem& item)
{
    if (bar < 0 || index < 0)
        return false;
    int32_t p[8] = {};
    item.command = win::UINT(
        ::GetToolBar(uint32_t(bar), uint32_t(index), &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7]));
    std::copy(std::begin(p), std::end(p), item.pictures.begin());
    return item.command != 0;
}

int ProgramChatWndSite::GetAnimationFrames()
{
    return ::GetAnimationFrames();
}

int ProgramChatWndSite::GetAnimationRightSpace()
{
    return ::GetAnimationRightSpace();
}

bool ProgramChatWndSite::IsCloseNetscapeOnExit()
{
    return ::IsCloseNetscapeOnExit() != 0;
}

bool ProgramChatWndSite::IsEmbeddedBrowser()
{
    return m_menuState.IsEmbeddedBrowser();
}

int ProgramChatWndSite::GetLayoutMode()
{
    // The mode in force: the settings' at start-up, then the command line's and the View menu's.
    return m_app.m_layoutMode;
}

SavedWindowPlace ProgramChatWndSite::GetSavedWindowPlace()
{
    const CAppSettings& settings = m_app.GetSettings();
    return {settings.MainXPos, settings.MainYPos, settings.WinWidth, settings.WinHeight};
}

void ProgramChatWndSite::ShowSplash()
{
    SplashWindow::SetSplashEnabled(true);
    SplashWindow::ShowSplash(m_roomApp, nullptr);
}

bool ProgramChatWndSite::OnCoreMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (m_app.OnChatWindowMessage(message, wParam, lParam))
        return true;
    // The core leaves the transfer's message to the transfer.
    if (message != kWmInPlaceTransfer)
        return false;
    if (m_transfers)
        m_transfers->OnMessage(wParam, lParam);
    return true;
}

void ProgramChatWndSite::RedrawAllWindows()
{
    m_app.RedrawAllWindows();
}

void ProgramChatWndSite::OnAvatarCommand(win::UINT commandId)
{
    // The Avatars menu numbers Angry and Sad the other way round from the own avatar's menu,
    // whose numbers the face commands take.
    if (commandId == kCmdAvatarsMenuAngry)
        commandId = kCmdOwnMenuAngry;
    else if (commandId == kCmdAvatarsMenuSad)
        commandId = kCmdOwnMenuSad;
    AvatarFaceCommands::RunForLocalMember(m_app.GetMyself(), commandId);
}

std::unique_ptr<IPeoplePane> ProgramChatWndSite::MakePeoplePane()
{
    return m_people ? m_people->MakePane() : nullptr;
}

std::string ProgramChatWndSite::EmoticonPath()
{
    return m_inputSite.EmoticonPath();
}

std::string ProgramChatWndSite::GestureFolder()
{
    return m_inputSite.GestureFolder();
}

bool ProgramChatWndSite::IsAuditoriumPlace()
{
    return m_menuState.IsAuditoriumPlace();
}

std::string ProgramChatWndSite::GetMemberName(ZxMember& member)
{
    return m_app.GetMemberName(&member);
}

void ProgramChatWndSite::HideBrowserWindow()
{
    if (m_browserFrames)
        m_browserFrames->HideServiceFrame();
}

win::CWnd* ProgramChatWndSite::GetBrowserFrameView()
{
    CBrowserWnd* frame = m_browserFrames ? m_browserFrames->ServiceFrame() : nullptr;
    return frame ? frame->view() : nullptr;
}

void ProgramChatWndSite::CloseBrowserWindow()
{
    if (m_browserFrames)
        m_browserFrames->CloseServiceFrame();
    m_app.CloseExternalBrowser();
}

void ProgramChatWndSite::PostQuit()
{
    // Shutdown saves the settings while the window still exists.
    m_app.Quit();
}

void ProgramChatWndSite::Disconnect()
{
    m_app.Disconnect();
}

void ProgramChatWndSite::DestroyPlacesWindow()
{
    m_menuState.DestroyPlacesWindow();
}

void ProgramChatWndSite::RemoveAllMemberWindows()
{
    m_memberWindows.Registry().RemoveAll();
}

void ProgramChatWndSite::HideOwnAvatar()
{
    if (ZxMember* me = m_app.GetMyself())
        m_app.Elements().ShowInRoom(me, 0);
}

void ProgramChatWndSite::CloseTransferSession()
{
    if (m_transfers)
        m_transfers->CloseSession();
}

void ProgramChatWndSite::SetStatusPictureState(int state)
{
    m_statusPicture.SetState(state);
}
