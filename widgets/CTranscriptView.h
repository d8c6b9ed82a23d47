#pragma once
// The chat transcript of every chat page and of the instant-message dialog: a child window,
// drawn entirely here, over the layout of TranscriptModel. Names sit in a fixed column, the text
// is word-wrapped beside them, emoticon codes show as pictures, web and mail links are
// underlined and open on a click; the member scrolls back through older text, selects, copies
// and saves the conversation as a text file. A black and a white frame are drawn around it.

#include "platform/framework/CWnd.h"
#include "platform/framework/StandardIds.h"
#include "widgets/DcTranscriptMetrics.h"
#include "widgets/EmoticonSet.h"
#include "widgets/TranscriptModel.h"
#include "widgets/TranscriptSelection.h"

#include <functional>
#include <memory>
#include <string>

class IWidgetHost;

class CTranscriptView : public win::CWnd
{
public:
    static constexpr win::UINT kCopyCommand = win::ID_EDIT_COPY;
    static constexpr win::UINT kClearAllCommand = win::ID_EDIT_CLEAR_ALL;
    static constexpr win::UINT kSaveAsCommand = 32790;
    static constexpr win::UINT kMenuId = 250;
    static constexpr win::UINT kHandCursorId = 258;
    static constexpr win::UINT kStaticClassString = 537;
    static constexpr int kLargeFontHeight = 15;

    // The host, which outlives the control, serves it; without one, the host the process-wide
    // link answers with.
    explicit CTranscriptView(IWidgetHost& host);
    CTranscriptView();
    ~CTranscriptView() override;

    // The program's hand cursor resource, taken when the window is made.
    void SetHandCursorId(win::UINT id) { m_handCursorId = id; }
    TranscriptModel& Model() { return m_model; }
    // The rules the emoticon set is read by (the transcript's unless the program gives its own).
    void SetEmoticonRules(EmoticonSetRules rules) { m_emoticonRules = std::move(rules); }

    // Makes the view in place of the dialog's placeholder control (same rectangle and id).
    bool CreateOver(win::CWnd* parent, int placeholderId);

    void AddLine(const std::string& name, const std::string& text, win::COLORREF colour);
    void AddSeparator(const std::string& text, int remember);
    void ReplaceSeparator(const std::string& text);
    // Loads the emoticon set (display on, a path and a maximum) or drops it.
    void ApplyEmoticonSettings(const std::string& path, bool display, int maximumPerLine);
    void Save();
    void ClearAll();
    void Copy();
    void OnEditCommand(win::UINT command);
    win::UINT CanEditCommand(win::UINT command) const;
    bool HasLines() const { return m_model.LineCount() > 0; }

    // Runs after the pop-up menu closes (the page gives the focus back to its input).
    std::function<void()> onMenuClosed;

    const TranscriptModel& Model() const { return m_model; }
    bool IsTooSmall() const { return m_tooSmall; }
    int LineHeight() const { return m_lineHeight; }
    int Margin() const { return m_margin; }
    const ITranscriptMetrics& Metrics() const { return m_metrics; }
    // The pop-up menu while it is open; null otherwise.
    win::HMENU PopupMenu() const { return m_popupMenu; }

    const win::MessageMap* GetMessageMap() const override;

protected:
    int OnCreate(win::LPCREATESTRUCT create) override;
    void OnSize(win::UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnVScroll(win::UINT code, win::UINT position, win::CWnd* bar) override;
    void OnMouseMove(win::UINT flags, win::CPoint point) override;
    void OnLButtonDown(win::UINT flags, win::CPoint point) override;
    void OnLButtonUp(win::UINT flags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    void OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags) override;
    void OnKillFocus(win::CWnd* next) override;
    win::BOOL OnSetCursor(win::CWnd* wnd, win::UINT hitTest, win::UINT message) override;
    void OnShowWindow(win::BOOL show, win::UINT status) override;
    void OnDestroy() override;

private:
    IWidgetHost& m_host;

    void OnCopyCommand();
    void OnClearAllCommand();
    void OnSaveAsCommand();

    int SetLineHeight(int requested);
    void SelectCurrentFont();
    void LayOut(int cx, int cy);
    void Apply(const TranscriptChange& change);
    void SetScrollBar();
    void DropEmoticons();
    void DrawEmoticon(win::HDC dc, int x, int y, int pictureNumber);
    // The row under a client y and the character under a client x (margin taken off).
    int RowAt(int y) const;
    size_t CharAt(int row, int x) const;
    std::string_view LinkWordAt(win::CPoint point) const;
    void InvalidateRow(int row);
    win::HCURSOR PointerCursor() const;

    DcTranscriptMetrics m_metrics;
    TranscriptModel m_model{m_metrics};
    win::HFONT m_largeFont = nullptr;
    win::HFONT m_normalFont = nullptr; // the placeholder's; not owned
    win::CWnd m_blackFrame, m_whiteFrame;
    int m_margin = 0, m_lineHeight = 0, m_textWidth = 0, m_textOrigin = 0;
    win::CRect m_scrollRect;
    bool m_tooSmall = true;
    bool m_hasFocus = false;
    bool m_dragging = false;
    TranscriptPoint m_anchor, m_end;
    bool m_overLink = false;
    win::HCURSOR m_handCursor = nullptr;
    win::UINT m_handCursorId = kHandCursorId;
    win::HMENU m_popupMenu = nullptr;
    // Emoticons: the set, its strip as a device bitmap, and the maximum per line.
    bool m_displayEmoticons = false;
    EmoticonSet m_emoticons;
    EmoticonSetRules m_emoticonRules = EmoticonSetRules::Transcript();
    win::HBITMAP m_stripBitmap = nullptr;
    int m_maxPerLine = 0;
};
