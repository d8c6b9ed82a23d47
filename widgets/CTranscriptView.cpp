/*
 * Shows a conversation in a scrolling child window. New text goes to the model, which answers with
 * what changed, and Apply turns that answer into a repaint and a scroll bar update. LayOut derives
 * the text width and row count from the client size, margin and line height and has the model wrap
 * again; resizing and new emoticon settings both end there. The model works without a window, so
 * lines added before creation are kept and the drawing steps are skipped while there is no handle.
 */
#include "widgets/CTranscriptView.h"

#include "platform/controls/Controls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/Resources.h"
#include "widgets/IWidgetHost.h"
#include "widgets/TranscriptExport.h"
#include "widgets/TranscriptStamps.h"

#include <algorithm>

CTranscriptView::CTranscriptView() : CTranscriptView(WidgetHost()) {}

CTranscriptView::CTranscriptView(IWidgetHost& host) : m_host(host)
{
    // The private-room state is asked of the host at each call, so a separator is coloured by the
    // state at that moment.
    m_model.SetSeparatorColour(
        [this](std::string_view text) { return TranscriptSeparatorColour(text, m_host.IsInPrivateRoom()); });
}

CTranscriptView::~CTranscriptView()
{
    // Destroyed here, while the object is still a CTranscriptView, so that its own OnDestroy runs
    // and removes the frames. DropEmoticons may run a second time after that; it clears the handle
    // it deletes.
    if (m_hWnd)
        DestroyWindow();
    DropEmoticons();
    if (m_largeFont)
        win::DeleteObject(m_largeFont);
}

// ---- Creation and layout ------------------------------------------------------------------------

bool CTranscriptView::CreateOver(win::CWnd* parent, int placeholderId)
{
    if (!m_largeFont)
        m_largeFont = win::CreateFont(kLargeFontHeight, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
                                      win::VARIABLE_PITCH | win::FF_SWISS, nullptr);
    win::CWnd* placeholder = parent ? parent->GetDlgItem(placeholderId) : nullptr;
    if (!placeholder)
        return false;
    static const char* const viewClass =
        win::AfxRegisterWndClass(win::CS_DBLCLKS | win::CS_HREDRAW | win::CS_VREDRAW,
                                 win::LoadCursor(nullptr, win::IDC_ARROW),
                                 win::HBRUSH(win::GetStockObject(win::WHITE_BRUSH)));
    win::RECT spot;
    // Everything needed from the placeholder, its rectangle and font, is read before it is
    // destroyed; the view then takes over its id. The two corners are mapped from screen to parent
    // coordinates.
    placeholder->GetWindowRect(&spot);
    win::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<win::LPPOINT>(&spot), 2);
    if (!m_host.GetLargeText())
        m_normalFont = win::HFONT(placeholder->SendMessage(win::WM_GETFONT, 0, 0));
    placeholder->DestroyWindow();

    win::RegisterControlClasses(); // the frames are static controls
    const std::string staticClass = win::AfxLoadString(kStaticClassString);
    // The frames start hidden and are made before the view, because LayOut places them and
    // OnShowWindow shows them, and both skip a frame that has no window yet.
    m_blackFrame.CreateEx(0, staticClass.c_str(), "", win::WS_CHILD | win::SS_BLACKFRAME, spot, parent, 0);
    m_whiteFrame.CreateEx(0, staticClass.c_str(), "", win::WS_CHILD | win::SS_WHITEFRAME, spot, parent, 0);
    return CreateEx(win::WS_EX_NOPARENTNOTIFY, viewClass, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_VSCROLL,
                    spot, parent, win::UINT(placeholderId)) != 0;
}

void CTranscriptView::SelectCurrentFont()
{
    // Without a placeholder font, as when large text was on in CreateOver, the large font serves
    // in both settings.
    m_metrics.SetFont(m_host.GetLargeText() || !m_normalFont ? m_largeFont : m_normalFont);
}

int CTranscriptView::OnCreate(win::LPCREATESTRUCT create)
{
    if (win::CWnd::OnCreate(create) == -1)
        return -1;
    m_handCursor = win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(m_handCursorId));
    // The font comes first: the margin, one average character wide, and the line height are
    // measured with it.
    SelectCurrentFont();
    m_margin = m_metrics.AverageCharWidth();
    m_textOrigin = m_margin;
    m_lineHeight = SetLineHeight(m_emoticons.iconSize);
    m_model.Wrapper().UpdateFontGeometry();
    m_dragging = false;
    m_model.ClearSelection();
    return 0;
}

// Returns the height for the caller to store. Rows are as high as the taller of icon and text: 19
// against characters of 13 gives 19, and a request of 0 gives 13. Without a window the request
// comes back unchanged, and OnCreate measures again.
int CTranscriptView::SetLineHeight(int requested)
{
    if (!m_hWnd)
        return requested;
    SelectCurrentFont();
    return std::max(requested, m_metrics.CharHeight());
}

void CTranscriptView::OnSize(win::UINT type, int cx, int cy)
{
    win::CWnd::OnSize(type, cx, cy);
    LayOut(cx, cy);
}

void CTranscriptView::LayOut(int cx, int cy)
{
    // Hiding also takes the frames along, through OnShowWindow.
    ShowWindow(cx == 0 || cy == 0 ? win::SW_HIDE : win::SW_SHOW);
    win::CRect own;
    GetWindowRect(&own);
    if (win::CWnd* parent = GetParent())
        win::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<win::LPPOINT>(&own), 2);
    // The frames share their top left corner, but the white one reaches a pixel further right and
    // down: for a view from 10 to 110, black spans 9 to 110 and white 9 to 111.
    if (m_blackFrame.m_hWnd)
        m_blackFrame.MoveWindow(own.left - 1, own.top - 1, own.Width() + 1, own.Height() + 1);
    if (m_whiteFrame.m_hWnd)
        m_whiteFrame.MoveWindow(own.left - 1, own.top - 1, own.Width() + 2, own.Height() + 2);

    m_textWidth = cx - 2 * m_margin;
    // Only whole rows count: a height of 200 with margin 6 and rows of 16 gives 188 / 16 = 11. The
    // scroll rectangle then runs from 6 to 182, and the rest below never scrolls. A height below
    // two margins gives a negative count, hence the clamping.
    const int rows = m_lineHeight > 0 ? (cy - 2 * m_margin) / m_lineHeight : 0;
    m_model.SetVisibleRows(std::max(0, rows));
    m_scrollRect = win::CRect(0, m_margin, cx, m_margin + std::max(0, rows) * m_lineHeight);
    m_model.Wrapper().SetMessageWidth(m_textWidth - m_model.Wrapper().NameColumn());
    // Wrapping needs the name column plus two margins and at least one row; with a column of 80
    // and margin 6 the text width must reach 92. Below that the wrapping is skipped and the view
    // is only marked as too small.
    if (m_textWidth >= m_model.Wrapper().NameColumn() + 2 * m_margin && rows >= 1) {
        m_tooSmall = false;
        m_model.Rewrap();
        m_model.UpdateScrollBar(true);
        SetScrollBar();
        Invalidate();
    } else {
        m_tooSmall = true;
        Invalidate();
    }
}

// ---- Lines --------------------------------------------------------------------------------------

void CTranscriptView::AddLine(const std::string& name, const std::string& text, win::COLORREF colour)
{
    // The stamp is settled as the line arrives, and is empty while stamps are off.
    const std::string stamp = m_host.GetTimeStamp() ? TranscriptTimeStamp() : std::string();
    Apply(m_model.AddLine(name, text, colour, stamp));
}

void CTranscriptView::AddSeparator(const std::string& text, int remember)
{
    const TranscriptChange change = m_model.AddSeparator(text, remember != 0);
    // A separator that is not remembered repaints the whole view and leaves the scroll bar as it
    // was.
    if (remember)
        Apply(change);
    else if (change.added && m_hWnd)
        Invalidate();
}

void CTranscriptView::ReplaceSeparator(const std::string& text)
{
    Apply(m_model.ReplaceSeparator(text));
    // Apply does nothing when the change reports no added row, so the new text of an existing
    // separator needs this repaint.
    if (m_hWnd)
        Invalidate();
}

void CTranscriptView::Apply(const TranscriptChange& change)
{
    if (!change.added || !m_hWnd)
        return;
    if (change.repaintAll) {
        Invalidate();
    } else if (change.bandBottom > change.bandTop) {
        // The band counts screen rows and excludes its bottom: rows 3 to 5 with margin 6 and
        // height 16 cover pixels 54 to 86, which is rows 3 and 4.
        win::CRect client;
        GetClientRect(&client);
        const win::CRect band(0, m_margin + change.bandTop * m_lineHeight, client.right,
                              m_margin + change.bandBottom * m_lineHeight);
        InvalidateRect(&band);
    }
    SetScrollBar();
}

void CTranscriptView::ClearAll()
{
    m_model.ClearAll();
    // A drag in progress would refer to rows that are gone.
    m_dragging = false;
    if (!m_hWnd)
        return;
    SetScrollBar();
    Invalidate();
}

void CTranscriptView::SetScrollBar()
{
    if (!m_hWnd)
        return;
    win::SCROLLINFO info;
    info.fMask = win::SIF_RANGE | win::SIF_POS;
    info.nMin = 0;
    // Windows hides a scroll bar whose range is empty; a maximum of at least 1 keeps it in place.
    info.nMax = std::max(m_model.Maximum(), 1);
    info.nPos = m_model.Position();
    SetScrollInfo(win::SB_VERT, &info, TRUE);
}

void CTranscriptView::OnVScroll(win::UINT code, win::UINT position, win::CWnd* bar)
{
    (void)bar;
    int target = m_model.Position();
    const int page = std::max(1, m_model.VisibleRows());
    switch (code) {
    case win::SB_LINEUP: target -= 1; break;
    case win::SB_LINEDOWN: target += 1; break;
    case win::SB_PAGEUP: target -= page; break;
    case win::SB_PAGEDOWN: target += page; break;
    case win::SB_THUMBTRACK: target = int(position); break;
    case win::SB_TOP: target = 0; break;
    case win::SB_BOTTOM: target = m_model.Maximum(); break;
    default: return; // thumb position and end scroll
    }
    // The shift is taken from the position the model really reached, not from the target. Going
    // from 10 to 13 with rows of 16 moves the picture by -48, that is, upwards.
    const int before = m_model.Position();
    bool relaid = false;
    if (!m_model.ScrollTo(target, &relaid))
        return;
    SetScrollBar();
    win::ScrollWindow(m_hWnd, 0, -m_lineHeight * (m_model.Position() - before), &m_scrollRect, &m_scrollRect);
    // Rows were wrapped anew around the position: what moved on screen may not be what shows.
    if (relaid)
        InvalidateRect(&m_scrollRect, FALSE);
    // Paints the uncovered strip at once, so the text keeps up while the thumb is dragged.
    UpdateWindow();
}

// ---- Emoticons ----------------------------------------------------------------------------------

void CTranscriptView::DropEmoticons()
{
    if (m_stripBitmap)
        win::DeleteObject(m_stripBitmap);
    m_stripBitmap = nullptr;
    m_emoticons = EmoticonSet{};
}

void CTranscriptView::ApplyEmoticonSettings(const std::string& path, bool display, int maximumPerLine)
{
    bool relayOut = true;
    if (display && !path.empty() && maximumPerLine != 0) {
        m_lineHeight = SetLineHeight(0);
        // The old codes and pictures go before the new set is read, so a failed load ends with
        // emoticons off.
        m_displayEmoticons = false;
        m_model.Wrapper().SetEmoticons({}, 0, 0);
        DropEmoticons();
        EmoticonSet set;
        if (LoadEmoticonSet(path, m_emoticonRules, set) == EmoticonSetError::None) {
            m_emoticons = std::move(set);
            m_stripBitmap = m_emoticons.strip->CreateDeviceBitmap();
            std::vector<TranscriptEmoticonCode> codes;
            for (const CEmoticonEntry& entry : m_emoticons.entries)
                codes.push_back({entry.code, entry.pictureNumber});
            m_maxPerLine = maximumPerLine;
            m_model.Wrapper().SetEmoticons(std::move(codes), m_emoticons.iconSize, maximumPerLine);
            m_lineHeight = SetLineHeight(m_emoticons.iconSize);
            m_displayEmoticons = true;
        } else {
            relayOut = false; // a set that does not load leaves the layout as it is
        }
    } else {
        m_displayEmoticons = false;
        m_maxPerLine = 0;
        m_model.Wrapper().SetEmoticons({}, 0, 0);
        DropEmoticons();
        m_lineHeight = SetLineHeight(0);
    }
    // Row count and wrapping depend on the line height and codes just changed, so the layout is
    // redone at the present size. Without a window, creation and its first sizing do this.
    if (relayOut && m_hWnd) {
        win::CRect client;
        GetClientRect(&client);
        LayOut(client.Width(), client.Height());
    }
}

// ---- Commands -----------------------------------------------------------------------------------

const win::MessageMap* CTranscriptView::GetMessageMap() const
{
    // Built once and shared by all views; commands not listed go on to the base class's map.
    static const win::MessageMap map(win::CWnd::GetMessageMap(),
                                     {
                                         win::MapCommand(kCopyCommand, &CTranscriptView::OnCopyCommand),
                                         win::MapCommand(kClearAllCommand, &CTranscriptView::OnClearAllCommand),
                                         win::MapCommand(kSaveAsCommand, &CTranscriptView::OnSaveAsCommand),
                                     });
    return &map;
}

void CTranscriptView::OnCopyCommand()
{
    Copy();
}

void CTranscriptView::OnClearAllCommand()
{
    ClearAll();
}

void CTranscriptView::OnSaveAsCommand()
{
    Save();
}

void CTranscriptView::OnEditCommand(win::UINT command)
{
    if (command == kClearAllCommand)
        ClearAll();
    else if (command == kCopyCommand)
        Copy();
}

// Answers with the command itself when it can run now and with 0 otherwise; Save As also gets 0.
win::UINT CTranscriptView::CanEditCommand(win::UINT command) const
{
    if (command == kClearAllCommand && HasLines())
        return kClearAllCommand;
    if (command == kCopyCommand && m_model.HasSelection())
        return kCopyCommand;
    return 0;
}

void CTranscriptView::Copy()
{
    if (!m_model.HasSelection())
        return;
    // The text is built before the clipboard is opened, so other programs are locked out only
    // briefly.
    const std::string text = TranscriptCopyText(m_model.Shown());
    if (!win::OpenClipboard(m_hWnd))
        return;
    win::EmptyClipboard();
    // CF_TEXT needs a closing null, hence the extra byte, and the clipboard needs movable memory.
    if (win::HGLOBAL memory = win::GlobalAlloc(win::GMEM_MOVEABLE, text.size() + 1)) {
        char* bytes = static_cast<char*>(win::GlobalLock(memory));
        std::copy(text.begin(), text.end(), bytes);
        bytes[text.size()] = '\0';
        win::GlobalUnlock(memory);
        // Once the clipboard accepts the block, the system owns it, and it must not be freed here.
        win::SetClipboardData(win::CF_TEXT, memory);
    }
    win::CloseClipboard();
}

void CTranscriptView::Save()
{
    // The dialog reads this buffer as the proposed name, so it has to start empty.
    char path[1024] = {};
    win::OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = "Chat transcript (*.txt) \0*.txt\0\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrDefExt = "txt";
    // Asks before an existing file is replaced.
    ofn.Flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;
    if (!win::GetSaveFileName(&ofn) || path[0] == '\0')
        return;
    // Saves the model's lines whatever is selected; only a failed write is reported.
    if (SaveTranscriptFile(path, m_model.Names(), m_model.Lines()) == TranscriptSaveResult::WriteFailed) {
        const std::string text = std::string("The transcript could not be saved to ") + path + ".";
        win::MessageBox(m_hWnd, text.c_str(), "Save as", win::MB_OK | win::MB_ICONEXCLAMATION);
    }
}

void CTranscriptView::OnShowWindow(win::BOOL show, win::UINT status)
{
    win::CWnd::OnShowWindow(show, status);
    // The frames are siblings of the view, not its children, so hiding or destroying the view does
    // not carry over to them by itself.
    for (win::CWnd* frame : {&m_blackFrame, &m_whiteFrame})
        if (frame->m_hWnd)
            frame->ShowWindow(show ? win::SW_SHOW : win::SW_HIDE);
}

void CTranscriptView::OnDestroy()
{
    if (m_popupMenu)
        win::DestroyMenu(m_popupMenu);
    m_popupMenu = nullptr;
    for (win::CWnd* frame : {&m_blackFrame, &m_whiteFrame})
        if (frame->m_hWnd)
            frame->DestroyWindow();
    DropEmoticons();
    win::CWnd::OnDestroy();
}
