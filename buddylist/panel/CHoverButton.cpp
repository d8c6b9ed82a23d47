#include "buddylist/panel/CHoverButton.h"

#include "picture/CDib.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

namespace {

std::array<win::ResourceId, 4> NamesOfIds(std::array<win::WORD, 4> ids)
{
    std::array<win::ResourceId, 4> names;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != 0)
            names[i] = win::ResourceId(unsigned(ids[i]));
    return names;
}

} // namespace

CHoverButton::CHoverButton() = default;
CHoverButton::~CHoverButton() = default;

int CHoverButton::SetState(int newState)
{
    if (m_state == newState)
        return 0;
    m_state = newState;
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return 1;
}

int CHoverButton::Enable(int enable)
{
    if (enable)
        return m_state == kDisabled ? SetState(kNormal) : 0;
    return m_state != kDisabled ? SetState(kDisabled) : 0;
}

void CHoverButton::OnClicked()
{
    // The parent alone: the panel's buttons are its own commands, not the frame's.
    if (win::CWnd* parent = GetParent())
        parent->PostMessage(win::WM_COMMAND, win::MAKEWPARAM(win::LOWORD(m_id), 0),
                            reinterpret_cast<win::LPARAM>(m_hWnd));
}

win::BOOL CHoverButton::Create(win::CWnd* parent, const win::RECT& rect, win::UINT id, win::BOOL transparentWindow,
                               win::BOOL transparentPictures)
{
    m_id = id;
    m_transparentPictures = transparentPictures != 0;
    return CreateEx(transparentWindow ? win::WS_EX_TRANSPARENT : 0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE,
                    rect, parent, id);
}

int CHoverButton::LoadPictures(const std::array<win::ResourceId, 4>& names, bool freeEmpty)
{
    if (!m_hWnd || std::none_of(names.begin(), names.end(), [](const win::ResourceId& n) { return n.isValid(); }))
        return 0;
    const win::HMODULE module = win::AfxGetResourceHandle();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].isValid()) {
            if (freeEmpty)
                m_pictures[i].reset();
            continue;
        }
        if (!m_pictures[i])
            m_pictures[i] = std::make_unique<CDib>();
        if (!m_pictures[i]->LoadDibResource(module, names[i])) {
            for (auto& p : m_pictures)
                p.reset();
            return 0;
        }
        m_pictures[i]->SetTransparentColor(m_transparentPictures, kTransparentGrey);
    }
    return 1;
}

int CHoverButton::SetImages(win::ResourceId normal, win::ResourceId pressed, win::ResourceId spare,
                            win::ResourceId disabled)
{
    if (!LoadPictures({normal, pressed, spare, disabled}, /*freeEmpty=*/true))
        return 0;
    if (IsWindowVisible()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return 1;
}

int CHoverButton::SetImageIds(win::WORD normal, win::WORD pressed, win::WORD spare, win::WORD disabled)
{
    const auto names = NamesOfIds({normal, pressed, spare, disabled});
    return SetImages(names[0], names[1], names[2], names[3]);
}

int CHoverButton::SetImagesAndShow(win::ResourceId normal, win::ResourceId pressed, win::ResourceId spare,
                                   win::ResourceId disabled)
{
    if (!LoadPictures({normal, pressed, spare, disabled}, /*freeEmpty=*/false))
        return 0;
    if (!IsWindowVisible())
        ShowWindow(win::SW_SHOW);
    Invalidate(TRUE);
    UpdateWindow();
    return 1;
}

int CHoverButton::SetImageIdsAndShow(win::WORD normal, win::WORD pressed, win::WORD spare, win::WORD disabled)
{
    const auto names = NamesOfIds({normal, pressed, spare, disabled});
    return SetImagesAndShow(names[0], names[1], names[2], names[3]);
}

void CHoverButton::OnPaint()
{
    win::CPaintDC dc(this);
    CDib* picture = (m_state >= 0 && m_state < 4) ? m_pictures[size_t(m_state)].get() : nullptr;
    if (!picture)
        return;
    win::CRect client;
    GetClientRect(&client);
    picture->Draw(dc.GetSafeHdc(), client);
}

bool CHoverButton::PointerInside(win::CPoint client) const
{
    win::POINT cursor = client;
    ClientToScreen(&cursor);
    win::CRect r;
    GetWindowRect(&r);
    return r.PtInRect(cursor);
}

void CHoverButton::OnLButtonDown(win::UINT, win::CPoint)
{
    if (m_state == kDisabled)
        return;
    m_pressed = true;
    SetState(kPressed);
}

void CHoverButton::OnMouseMove(win::UINT, win::CPoint point)
{
    if (!m_pressed)
        return;
    if (!m_captured) {
        SetCapture();
        m_captured = true;
    }
    SetState(PointerInside(point) ? kPressed : kNormal);
}

void CHoverButton::OnLButtonUp(win::UINT, win::CPoint point)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_captured) {
        win::ReleaseCapture();
        m_captured = false;
    }
    if (PointerInside(point))
        OnClicked();
    SetState(kNormal);
}
