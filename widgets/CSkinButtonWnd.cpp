/*
 * Keeps one state number, an optional picture for each state and two mouse flags, and paints the
 * picture that the state selects. Mouse handlers and Enable change the look through SetState,
 * which repaints at once. LoadPictures refuses to work without a window, so Create has to come
 * before any call that sets pictures. A press sets buttonDown, the first move after it takes the
 * mouse capture, and the release clears both and calls OnClicked if the pointer is still over the
 * window.
 */
#include "widgets/CSkinButtonWnd.h"

#include "picture/CDib.h"
#include "picture/PictureResources.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinThread.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/IWidgetHost.h"

#include <algorithm>

namespace {

// A zero id leaves its entry default-constructed, which stands for no name. {101, 0, 0, 104} names
// only the normal and disabled pictures.
std::array<win::ResourceId, 4> NamesOfIds(std::array<win::WORD, 4> ids)
{
    std::array<win::ResourceId, 4> names;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != 0)
            names[i] = win::ResourceId(unsigned(ids[i]));
    return names;
}

} // namespace

CSkinButtonWnd::CSkinButtonWnd(IWidgetHost& host) : m_host(host)
{
    // Paired with RemoveWindow in the destructor: the registration follows the life of this
    // object, not that of its window, and is made before Create.
    m_host.AddWindow(this);
}

CSkinButtonWnd::CSkinButtonWnd() : CSkinButtonWnd(WidgetHost()) {}

CSkinButtonWnd::~CSkinButtonWnd()
{
    m_host.RemoveWindow(this);
}

int CSkinButtonWnd::SetState(int newState)
{
    // Mouse moves during a press call this again and again; the early return spares a repaint for
    // each of them.
    if (state == newState)
        return 0;
    state = newState;
    // Without a window the state is only stored, and the first paint picks it up.
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return 1;
}

int CSkinButtonWnd::GetState()
{
    return state;
}

int CSkinButtonWnd::Enable(int enable)
{
    // Enabling touches only state 3: Enable(1) on a highlighted button returns 0 and leaves it
    // highlighted.
    if (enable)
        return state == kDisabled ? SetState(kNormal) : 0;
    return state != kDisabled ? SetState(kDisabled) : 0;
}

void CSkinButtonWnd::OnClicked()
{
    // Both commands are posted, so their handlers run after OnLButtonUp has finished. The main
    // window gets the whole id with no sender; the parent gets its low word and this window's
    // handle.
    if (win::CWnd* main = win::AfxGetMainWnd())
        main->PostMessage(win::WM_COMMAND, win::WPARAM(commandId), 0);
    if (win::CWnd* parent = GetParent())
        parent->PostMessage(win::WM_COMMAND, win::MAKEWPARAM(win::LOWORD(commandId), 0),
                            reinterpret_cast<win::LPARAM>(m_hWnd));
}

win::BOOL CSkinButtonWnd::Create(win::CWnd* parent, int left, int top, int right, int bottom, win::UINT id,
                                 win::BOOL transparentWindow, win::BOOL transparentPicturesFlag)
{
    commandId = id;
    // LoadPictures hands this to each picture as it loads; a later change of the field does not
    // reach pictures already loaded.
    transparentPictures = transparentPicturesFlag ? 1 : 0;
    return CreateEx(transparentWindow ? win::WS_EX_TRANSPARENT : 0, nullptr, "", win::WS_CHILD | win::WS_VISIBLE,
                    win::CRect(left, top, right, bottom), parent, id);
}

win::COLORREF CSkinButtonWnd::PictureTransparentColor() const
{
    return m_host.GetButtonTransparentColor();
}

int CSkinButtonWnd::LoadPictures(const std::array<win::ResourceId, 4>& names, bool freeEmpty)
{
    if (!m_hWnd)
        return 0;
    if (std::none_of(names.begin(), names.end(), [](const win::ResourceId& n) { return n.isValid(); }))
        return 0;
    const win::HMODULE module = PictureResources().CurrentModule();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].isValid()) {
            if (freeEmpty)
                pictures[i].reset();
            continue;
        }
        if (!pictures[i])
            pictures[i] = std::make_unique<CDib>();
        if (!pictures[i]->LoadDibResource(module, names[i])) {
            // One failure drops even the pictures that were to be kept, so old and new ones never
            // mix.
            for (auto& p : pictures)
                p.reset();
            return 0;
        }
        pictures[i]->SetTransparentColor(transparentPictures != 0, PictureTransparentColor());
    }
    return 1;
}

int CSkinButtonWnd::SetBitmaps(win::ResourceId normal, win::ResourceId pressed, win::ResourceId highlighted,
                               win::ResourceId disabled)
{
    if (!LoadPictures({normal, pressed, highlighted, disabled}, /*freeEmpty=*/true))
        return 0;
    if (IsWindowVisible()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return 1;
}

int CSkinButtonWnd::SetBitmapIds(win::WORD normal, win::WORD pressed, win::WORD highlighted, win::WORD disabled)
{
    const auto names = NamesOfIds({normal, pressed, highlighted, disabled});
    return SetBitmaps(names[0], names[1], names[2], names[3]);
}

int CSkinButtonWnd::SetBitmapsAndShow(win::ResourceId normal, win::ResourceId pressed,
                                      win::ResourceId highlighted, win::ResourceId disabled)
{
    if (!LoadPictures({normal, pressed, highlighted, disabled}, /*freeEmpty=*/false))
        return 0;
    if (!IsWindowVisible())
        ShowWindow(win::SW_SHOW);
    Invalidate(TRUE);
    UpdateWindow();
    return 1;
}

int CSkinButtonWnd::SetBitmapIdsAndShow(win::WORD normal, win::WORD pressed, win::WORD highlighted,
                                        win::WORD disabled)
{
    const auto names = NamesOfIds({normal, pressed, highlighted, disabled});
    return SetBitmapsAndShow(names[0], names[1], names[2], names[3]);
}

void CSkinButtonWnd::OnPaint()
{
    // Built before the picture test because it validates the window; otherwise a button without a
    // picture would be asked to paint endlessly.
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc.GetSafeHdc());
    // SetState stores any number, so the index is checked here.
    CDib* picture = (state >= 0 && state < 4) ? pictures[size_t(state)].get() : nullptr;
    if (!picture)
        return;
    win::CRect client;
    GetClientRect(&client);
    picture->Draw(dc.GetSafeHdc(), client);
}

bool CSkinButtonWnd::PointerInside(win::CPoint client) const
{
    // Both sides are compared in screen coordinates, and the right and bottom edges count as
    // outside: for a window 80 wide at screen x 100, client x 80 becomes 180 and misses.
    win::POINT cursor = client;
    ClientToScreen(&cursor);
    win::CRect r;
    GetWindowRect(&r);
    return r.PtInRect(cursor);
}

void CSkinButtonWnd::OnLButtonDown(win::UINT, win::CPoint)
{
    if (state == kDisabled)
        return;
    buttonDown = 1;
    SetState(kPressed);
}

void CSkinButtonWnd::OnMouseMove(win::UINT, win::CPoint point)
{
    if (!buttonDown)
        return;
    // Capture keeps moves and the release coming while the pointer is outside; the flag makes sure
    // it is taken once per press.
    if (!captured) {
        SetCapture();
        captured = 1;
    }
    SetState(PointerInside(point) ? kPressed : kNormal);
}

void CSkinButtonWnd::OnLButtonUp(win::UINT, win::CPoint point)
{
    if (!buttonDown)
        return;
    buttonDown = 0;
    if (captured) {
        win::ReleaseCapture();
        captured = 0;
    }
    if (PointerInside(point))
        OnClicked();
    SetState(kNormal);
}
