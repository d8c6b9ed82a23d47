/*
 * Paints a strip made of three layers: the application's background, the banner's own picture and
 * the number of people, right-aligned. Create loads the picture before it makes the window and
 * gives up without one. SetPeopleCount only stores the number and asks for a repaint; the text is
 * built anew in each paint.
 */
#include "client/community/places/CPlacesBanner.h"

#include "client/community/places/PlacesStrings.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/roomapp/IRoomApp.h"
#include "picture/CDib.h"
#include "platform/base/Format.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/WinGdi.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/ListFont.h"
#include "widgets/RoomPictures.h"

CPlacesBanner::CPlacesBanner(IRoomApp& app) : m_app(app)
{
    m_app.AddWindow(this);
}

CPlacesBanner::~CPlacesBanner()
{
    // The window goes while the object is still a CPlacesBanner, so its overrides still receive
    // the closing messages.
    if (m_hWnd)
        DestroyWindow();
    m_app.RemoveWindow(this);
}

win::BOOL CPlacesBanner::Create(win::CWnd* parent)
{
    m_picture = CreateFromResourceId(kPicture);
    if (!m_picture || m_picture->IsEmpty()) {
        m_picture.reset();
        return FALSE;
    }
    // The window class is registered on the first call and its name is kept for later banners.
    static const win::LPCSTR bannerClass = win::AfxRegisterWndClass(0, win::LoadCursor(nullptr, win::IDC_ARROW));
    // The window starts with an empty rectangle and shows nothing until it is given a size.
    return CreateEx(0, bannerClass, "", win::WS_CHILD | win::WS_VISIBLE, win::CRect(), parent, 0);
}

int CPlacesBanner::GetHeight() const
{
    return int(GetPictureSize(m_picture.get()).cy);
}

void CPlacesBanner::SetPeopleCount(uint32_t count)
{
    // The count is kept even without a window, so the first paint already shows it.
    m_peopleCount = count;
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CPlacesBanner::OnPaint()
{
    // Erasing is switched off in OnEraseBkgnd, so the background has to be painted here first,
    // under the picture and the count.
    win::CPaintDC paint(this);
    const win::HDC dc = paint.GetSafeHdc();
    win::CRect client;
    GetClientRect(&client);
    {
        AppPaletteScope palette(dc);
        if (CDib* background = m_app.GetBackgroundPicture())
            DrawBuffered(*background, dc, client);
    }
    if (m_picture) {
        const win::SIZE size = GetPictureSize(m_picture.get());
        m_picture->Draw(dc, win::RECT{0, 0, size.cx, size.cy});
    }
    DrawCount(dc, client);
}

void CPlacesBanner::DrawCount(win::HDC dc, const win::RECT& client)
{
    const std::string text = win::Format(m_app.Edition().LoadString(kPeopleInCommunity).c_str(), m_peopleCount);
    // The application's bold list font.
    const win::HFONT font = win::CreateFont(ListFontHeight(win::GetDeviceCaps(dc, win::LOGPIXELSY)), 0, 0, 0,
                                            win::FW_BOLD, 0, 0, 0, 0, 0, 0, 0, win::VARIABLE_PITCH | win::FF_SWISS,
                                            "Arial");
    const win::HGDIOBJ old = win::SelectObject(dc, font);
    win::SIZE size{};
    win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    const int oldMode = win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, win::RGB(0, 0, 0));
    // The measured width sets the left edge: in a client 600 wide, a text of 150 starts at x 450.
    win::TextOut(dc, client.right - size.cx, client.top + 4, text.c_str(), int(text.size()));
    win::SetBkMode(dc, oldMode);
    // The font must be out of the context before it is deleted, since GDI does not free a selected
    // object.
    win::SelectObject(dc, old);
    win::DeleteObject(font);
}
