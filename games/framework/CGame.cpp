/*
 * Manages the lifetime of a game's windows and the loading of its pictures. StartGame records the
 * group and the current resource module, and OwnResources later switches to that module for a
 * scope. Notices sit in a map by text and leave it through their closed hook. The board goes
 * through DestroyBoard, and when an open menu delays that, PopupMenuClosed finishes the job. The
 * piece helpers load a picture and hand it over without keeping a pointer.
 */
#include "games/framework/CGame.h"

#include "games/framework/CBoardPiece.h"
#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameAboutDlg.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/CGameMessageDlg.h"
#include "games/framework/GameMessages.h"
#include "games/framework/MemoryDC.h"
#include "platform/base/Trace.h"
#include "platform/resources/Resources.h"

CGame::CGame(const GameOptions& options) : m_options(options) {}

CGame::~CGame()
{
    // Windows that would report to this object go first.
    for (auto [text, notice] : std::map(m_notices)) {
        // The hook would erase from m_notices of a game already being destroyed, so it goes before
        // the window does.
        notice->SetClosedHook(nullptr);
        notice->DestroyWindow();
    }
    m_notices.clear();
    // The box clears m_aboutBox in its PostNcDestroy, so it must go while this object still lives.
    if (m_aboutBox)
        m_aboutBox->DestroyWindow();
    if (m_board)
        delete m_board;
}

void CGame::ShowNotice(const std::string& text)
{
    if (m_notices.count(text)) {
        win::trace::Write("notice already open: " + text);
        return;
    }
    auto* notice = new CGameMessageDlg(CGameMessageDlg::kNoticeDialog, m_board);
    notice->SetText(text);
    notice->SetClosedHook([this, text] { m_notices.erase(text); });
    m_notices[text] = notice;
    if (!notice->Create()) {
        m_notices.erase(text);
        delete notice; // no window was made
        win::trace::Write("notice not shown (no template): " + text);
    }
}

void CGame::StartGame(CGameGroup* group, bool isLeader)
{
    // A game object reused for the next table gets a live board.
    m_closing = false;
    m_group = group;
    m_leaderAtStart = isLeader;
    m_resources = win::GetCurrentResourceModule();
}

// The caller's module is saved before the switch and the destructor puts it back, so scopes may
// nest.
CGame::OwnResources::OwnResources(const CGame* game) : m_callers(win::GetCurrentResourceModule())
{
    if (game && game->m_resources)
        win::SetCurrentResourceModule(game->m_resources);
}

CGame::OwnResources::~OwnResources()
{
    win::SetCurrentResourceModule(m_callers);
}

void CGame::EndGame()
{
    m_queue.clear();
}

void CGame::RequestState(bool withVersion)
{
    if (!m_group)
        return;
    const uint32_t version = 1;
    // The version goes out as its four raw bytes; without one the data is null with length 0.
    m_group->SendGameMessage(withVersion ? reinterpret_cast<const uint8_t*>(&version) : nullptr,
                             withVersion ? uint32_t(sizeof version) : 0, gamemsg::MSG_STATE_REQUEST,
                             m_group->GetMembership().GetLeaderId());
}

void CGame::DestroyBoard()
{
    if (!m_board)
        return;
    m_board->SafeDestroy();
    // With m_closing set after the call, the pointer stays so that PopupMenuClosed can find the
    // board.
    if (!m_closing)
        m_board = nullptr;
}

void CGame::PopupMenuClosed()
{
    // Cleared first, so IsMenuOpen answers false when SafeDestroy is called again below.
    m_popupMenu = nullptr;
    if (m_closing && m_board) {
        CBoardWnd* board = m_board;
        m_board = nullptr;
        board->SafeDestroy();
    }
}

CBoardPiece* CGame::CreatePiece(const char* name)
{
    auto* piece = new CBoardPiece;
    piece->LoadResource(name);
    return piece;
}

CBoardPiece* CGame::CreatePieceWithTransparency(const char* name, win::COLORREF color)
{
    auto* piece = new CBoardPiece;
    piece->LoadResourceWithTransparency(name, color);
    return piece;
}

CBoardPiece* CGame::CreatePieceOfType(const char* name, const char* type)
{
    auto* piece = new CBoardPiece;
    piece->LoadResourceOfType(name, type);
    return piece;
}

void CGame::DrawPicture(CBoardPiece* piece, int x, int y, win::HDC dc)
{
    if (piece)
        piece->Draw(dc, win::RECT{x, y, x + piece->GetWidth(), y + piece->GetHeight()});
}

void CGame::BlitBitmap(win::HBITMAP bitmap, int x, int y, int width, int height, win::HDC dc)
{
    MemoryDC memory(dc, bitmap);
    win::BitBlt(dc, x, y, width, height, memory, 0, 0, win::SRCCOPY);
}
