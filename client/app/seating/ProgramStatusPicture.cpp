/*
 * Wraps the status picture so that its state can be set and read whether or not the picture
 * exists. While it exists, calls go to the picture; otherwise m_state stands in, handed over by
 * Make and taken back by End. The window has a shorter life than the object: CreateWindowIn needs
 * Make first, and End destroys the window before the object.
 */
#include "client/app/seating/ProgramStatusPicture.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/seating/CStatusPicture.h"
#include "client/browser/spy/CSpyWnd.h"

#include <algorithm>

ProgramStatusPicture::ProgramStatusPicture(ProgramChatWindow& chat) : m_chat(chat), m_site(chat) {}

// Defined here, where CStatusPicture is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ProgramStatusPicture::~ProgramStatusPicture() = default;

void ProgramStatusPicture::Make(IRoomApp& app, IModalState& modal)
{
    // A second Make keeps the existing picture and its state.
    if (m_picture)
        return;
    m_picture = std::make_unique<CStatusPicture>(m_site, app, modal, CStatusPicture::kMenuId);
    m_picture->frame = int(m_state);
}

void ProgramStatusPicture::End()
{
    if (!m_picture)
        return;
    // The state must be read while the picture still exists; a later Make starts from it.
    m_state = m_picture->GetState();
    DestroyWindow();
    m_picture.reset();
}

win::CWnd* ProgramStatusPicture::CreateWindowIn(win::HWND parent)
{
    if (!m_picture)
        return nullptr;
    m_picture->Create(win::CWnd::FromHandle(parent), CStatusPicture::kStripId, CStatusPicture::kFrames, 0);
    if (!m_picture->m_hWnd)
        return nullptr;
    // If the place's frame does not exist yet this does nothing, and the picture stays in the
    // parent it was created in.
    HoldInPageFrame();
    return m_picture.get();
}

void ProgramStatusPicture::HoldInPageFrame()
{
    // The place's frame keeps the picture's corner free above the page.
    CSpyWnd* frame = m_chat.Spy();
    if (!frame || !m_picture || !m_picture->m_hWnd)
        return;
    frame->HoldCornerWindow(m_picture.get());
    m_picture->Reposition();
}

void ProgramStatusPicture::DestroyWindow()
{
    // The frame lets go of the picture first, so that it never holds a window that is already
    // destroyed.
    if (CSpyWnd* frame = m_chat.Spy())
        frame->HoldCornerWindow(nullptr);
    if (m_picture && m_picture->m_hWnd)
        m_picture->DestroyWindow();
}

void ProgramStatusPicture::Enable(bool enable)
{
    if (m_picture && m_picture->m_hWnd)
        m_picture->EnableWindow(enable ? TRUE : FALSE);
}

void ProgramStatusPicture::Reposition()
{
    if (m_picture && m_picture->m_hWnd)
        m_picture->Reposition();
}

void ProgramStatusPicture::SetState(uint32_t state)
{
    if (m_picture) {
        m_picture->SetState(state);
        return;
    }
    // kStandingText leaves the kept state as it was. Any other value is limited to the last frame,
    // so kFrames is kept as kFrames - 1.
    if (state != CStatusPicture::kStandingText)
        m_state = std::min<uint32_t>(state, CStatusPicture::kFrames - 1);
}

uint32_t ProgramStatusPicture::GetState() const
{
    return m_picture ? m_picture->GetState() : m_state;
}

bool ProgramStatusPicture::IsActive() const
{
    // Without a picture, kept states 1 and 2 count as active and the others do not.
    return m_picture ? m_picture->IsActive() : m_state == 1 || m_state == 2;
}

void ProgramStatusPicture::ShowState(int shown)
{
    if (m_picture)
        m_picture->ShowState(shown);
}
