/*
 * Keeps the frame's text in the bar's single pane. CreateOn and SetFrameText store the text before
 * showing it, and OnFrameSetText puts it back whenever the bar is sent a null or empty text or the
 * idle prompt.
 */
#include "buddylist/frame/CFrameStatusBar.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/MessageMap.h"

namespace {

constexpr const char* kIdlePrompt = "Ready";

} // namespace

bool CFrameStatusBar::CreateOn(win::CFrameWnd& frame, const std::string& text)
{
    m_text = text;
    static const win::UINT kPanes[] = {win::ID_SEPARATOR};
    if (!Create(&frame) || !SetIndicators(kPanes, 1))
        return false;
    SetPaneText(0, m_text.c_str());
    return true;
}

void CFrameStatusBar::SetFrameText(const std::string& text)
{
    m_text = text;
    if (m_hWnd)
        SetPaneText(0, m_text.c_str());
}

win::LRESULT CFrameStatusBar::OnFrameSetText(win::WPARAM wParam, win::LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    // The null test comes first because the comparison reads the text. The match is exact, so
    // "Ready to send" would pass through unchanged.
    if (!text || !*text || std::string(text) == kIdlePrompt)
        text = m_text.c_str();
    return OnSetText(wParam, reinterpret_cast<win::LPARAM>(text));
}

const win::MessageMap* CFrameStatusBar::GetMessageMap() const
{
    static const win::MessageMap map(win::CStatusBar::GetMessageMap(),
                                     {
                                         win::MapMessage(win::WM_SETTEXT, &CFrameStatusBar::OnFrameSetText),
                                     });
    return &map;
}
