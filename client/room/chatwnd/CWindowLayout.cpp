/*
 * Turns the stored proportions into splitter positions and measures the splitters back into
 * proportions. Layout reads the record, or the settings' defaults while valid is false, and passes
 * pixel sizes to the host; Capture goes the other way and sets valid. Parse and Format carry the
 * four numbers as text, and SaveChatWnd captures before it formats so that the settings get the
 * current measurements. The host must be set first, since Layout, Capture, SaveChatWnd and
 * ApplyToChatWnd return at once without one.
 */
#include "client/room/chatwnd/CWindowLayout.h"

#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/IWindowLayoutHost.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

// One "%d" of a scanf-style format: blanks, an optional sign, decimal digits. A value outside
// 32 bits fails rather than wrapping.
bool ReadLayoutInt(const char*& at, const char* end, int32_t& value)
{
    // std::from_chars skips neither blanks nor a plus sign, so both are consumed here.
    while (at < end && std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    // A plus directly before a minus stays unread, so "+-5" fails in from_chars instead of passing
    // as -5.
    if (at < end && *at == '+' && end - at > 1 && *(at + 1) != '-')
        ++at;
    auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc())
        return false;
    // The caller's position moves only on success, to the character after the last digit.
    at = next;
    return true;
}

int RectHeightOf(const win::RECT& r)
{
    return r.bottom - r.top;
}
int RectWidthOf(const win::RECT& r)
{
    return r.right - r.left;
}

} // namespace

CWindowLayout::CWindowLayout(CAppSettings& settings) : m_settings(settings)
{
    Reset();
}

void CWindowLayout::Reset()
{
    pageRect = {};
    // With valid false, Layout ignores the zeros stored here and uses the settings' defaults.
    valid = false;
    leftPercent = pagePercent = chatHeight = textModePercent = 0;
    windowLeft = windowTop = windowWidth = windowHeight = 0;
}

void CWindowLayout::SetRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    windowLeft = left;
    windowTop = top;
    windowWidth = width;
    windowHeight = height;
}

int CWindowLayout::Parse(const std::string& text)
{
    // The numbers collect here first, so text that breaks off at the third one leaves the record
    // as it was. A blank is accepted before a number but not before a comma, and text after the
    // fourth number is ignored.
    std::array<int32_t, 4> values{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != ',')
                return 0;
            ++at;
        }
        if (!ReadLayoutInt(at, end, values[i]))
            return 0;
    }
    leftPercent = values[0];
    pagePercent = values[1];
    chatHeight = values[2];
    textModePercent = values[3];
    valid = true;
    return 1;
}

std::string CWindowLayout::Format() const
{
    // Four 32-bit numbers take at most 11 characters apiece; with three commas and the terminator
    // that is 48, so nothing is cut off.
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", leftPercent, pagePercent, chatHeight, textModePercent);
    return text;
}

// The four defaults are read from the settings at every call, so a value that changes there later
// still counts.
int32_t CWindowLayout::DefaultLeftPercent() const
{
    return m_settings.roomWidthPercent;
}
int32_t CWindowLayout::DefaultPagePercent() const
{
    return m_settings.rowSplitPercent;
}
int32_t CWindowLayout::DefaultChatHeight() const
{
    return m_settings.inputPaneHeight;
}
int32_t CWindowLayout::DefaultTextModePercent() const
{
    return m_settings.thirdModePercent;
}

void CWindowLayout::Layout(int sizeType, int cx, int cy)
{
    if (!m_host || sizeType == kMinimised)
        return;
    // A maximised window is measured through the host, which lets ApplyToChatWnd pass 0, 0 as the
    // size.
    if (sizeType == kMaximised) {
        const win::SIZE client = m_host->GetClientSize();
        cx = client.cx;
        cy = client.cy;
    }
    const int top = m_host->GetTopBarHeight();
    const int available = std::max(0, cy - (top + m_host->GetStatusBarHeight()));
    const int mode = m_host->GetLayoutMode();
    const int64_t left = valid ? leftPercent : DefaultLeftPercent();

    // The product is computed in 64 bits, so a large stored percent cannot overflow it. With 75
    // percent and cx 1000 the left column gets 750.
    int64_t leftWidth = left * cx / 100;
    int64_t pageHeight = 0;
    switch (mode) {
    case 1:
        leftWidth = cx;
        pageHeight = available;
        break;
    case 2:
        // With 600 available and a chat height of 120, the page row gets 600 - 120 - 7 = 473; a
        // window too low for the chat row gives 0.
        pageHeight = std::max<int64_t>(0, available - int64_t(valid ? chatHeight : DefaultChatHeight()) -
                                              kSplitterGap);
        break;
    case 3:
        pageHeight = 0;
        break;
    default:
        pageHeight = int64_t(valid ? pagePercent : DefaultPagePercent()) * available / 100;
        break;
    }
    // The cap holds in every mode, Browser Only included: at cx 1000 the left column ends at 835
    // or less. Below cx 165 the result is negative, and the splitter sizes are then left
    // unchanged.
    leftWidth = std::min<int64_t>(leftWidth, cx - kMinPeopleWidth);

    if (mode != 1 && m_host->HasSidePane()) {
        m_host->SetSidePaneWidth(int(leftWidth - kSidePaneInset));
        // The side pane's height comes off the page row only when the row is taller, so the row
        // stays above 0: 300 with a pane of 90 becomes 210.
        if (m_host->IsSidePaneVisible() && pageHeight > m_host->GetSidePaneHeight())
            pageHeight -= m_host->GetSidePaneHeight();
    }
    if (leftWidth >= 0) {
        m_host->SetSplitterColumns(int(leftWidth), int(cx - leftWidth));
        m_host->SetSplitterRows(int(pageHeight), int(available - pageHeight));
    }
    m_host->PlaceSplitters(0, top, cx, available);
}

void CWindowLayout::Capture()
{
    if (!m_host)
        return;
    const win::RECT window = m_host->GetWindowScreenRect();
    SetRect(window.left, window.top, RectWidthOf(window), RectHeightOf(window));
    pageRect = m_host->GetPageScreenRect();

    const win::SIZE client = m_host->GetClientSize();
    const int available = std::max(0, client.cy - m_host->GetStatusBarHeight() - m_host->GetTopBarHeight());
    const int64_t pageHeight = RectHeightOf(pageRect);

    // A minimised window has no client width to divide by: the left percent stays (the
    // default when nothing was set yet).
    if (client.cx > 0)
        leftPercent = int32_t(int64_t(RectWidthOf(pageRect)) * 100 / client.cx);
    else if (!valid)
        leftPercent = DefaultLeftPercent();

    // Only the current mode's row value can be measured. On a first capture the other values take
    // their defaults, because valid becomes true below and Layout would otherwise use their zeros.
    switch (m_host->GetLayoutMode()) {
    case 0:
        if (!valid) {
            chatHeight = DefaultChatHeight();
            textModePercent = DefaultTextModePercent();
        }
        // The division drops the remainder: 200 of 600 is stored as 33, from which Layout makes
        // 198.
        pagePercent = available > 0 ? int32_t(pageHeight * 100 / available) : DefaultPagePercent();
        break;
    case 2:
        if (!valid) {
            pagePercent = DefaultPagePercent();
            textModePercent = DefaultTextModePercent();
        }
        chatHeight = available >= pageHeight ? int32_t(available - pageHeight) : 0;
        break;
    case 3:
        if (!valid) {
            pagePercent = DefaultPagePercent();
            chatHeight = DefaultChatHeight();
        }
        textModePercent = available > 0 ? int32_t(pageHeight * 100 / available) : DefaultTextModePercent();
        break;
    default:
        // Browser Only shows no rows to measure; a first capture keeps the defaults rather than
        // storing zeros that would collapse the other modes' rows.
        if (!valid) {
            pagePercent = DefaultPagePercent();
            chatHeight = DefaultChatHeight();
            textModePercent = DefaultTextModePercent();
        }
        break;
    }
    valid = true;
}

void CWindowLayout::SaveChatWnd()
{
    if (!m_host)
        return;
    Capture();
    m_settings.Layout = Format();
    // A maximised window's size is not its normal size, so -1, -1 is passed in its place; the
    // position is stored either way.
    if (m_host->IsMaximised())
        m_settings.SetMainWindowRect(windowLeft, windowTop, -1, -1);
    else
        m_settings.SetMainWindowRect(windowLeft, windowTop, windowWidth, windowHeight);
    m_settings.LayoutMode = m_host->GetLayoutMode();
    m_settings.SaveAllSettings(1, 1);
}

void CWindowLayout::ApplyToChatWnd(int /*ignored*/)
{
    if (!m_host)
        return;
    // The class holds a reference and so cannot be assigned as a whole; the changed fields are
    // copied back one by one below. A new field that is altered here needs its own line there.
    const CWindowLayout kept = *this;
    leftPercent = DefaultLeftPercent();
    switch (m_host->GetLayoutMode()) {
    case 0:
        pagePercent = DefaultPagePercent();
        break;
    case 2:
        chatHeight = DefaultChatHeight();
        break;
    case 3:
        textModePercent = DefaultTextModePercent();
        break;
    default:
        break;
    }
    valid = true;
    m_host->ShowMaximised();
    Layout(kMaximised, 0, 0);
    pageRect = kept.pageRect;
    valid = kept.valid;
    leftPercent = kept.leftPercent;
    pagePercent = kept.pagePercent;
    chatHeight = kept.chatHeight;
    textModePercent = kept.textModePercent;
}
