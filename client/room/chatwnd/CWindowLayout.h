#pragma once
// The application's record of how the chat window divides its client area between the place's
// page, the chat area and the people area in the four layout modes: it sets the splitters on every
// size change, remembers the proportions the member chose, and converts them to and from the
// settings text "Layout" and the window position settings.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class CAppSettings;
class IWindowLayoutHost;

class CWindowLayout
{
public:
    static constexpr int kMinimised = 1;
    static constexpr int kMaximised = 2;
    // The people area keeps at least this width; the chat row sits this far below a page row
    // that leaves it a fixed height.
    static constexpr int kMinPeopleWidth = 165;
    static constexpr int kSplitterGap = 7;
    static constexpr int kSidePaneInset = 8;

    // The defaults come from the settings record (room width, row split, text-mode percent and
    // the input pane height it computes once the tab host exists); Save writes into it.
    explicit CWindowLayout(CAppSettings& settings);

    // The chat window, once it exists; without one Layout, Save and Apply do nothing.
    void SetHost(IWindowLayoutHost* host) { m_host = host; }

    void Reset();
    void SetRect(int32_t left, int32_t top, int32_t width, int32_t height);
    // Four integers "%d,%d,%d,%d"; 1 and a valid record on success, else 0 and nothing changes.
    int Parse(const std::string& text);
    std::string Format() const;

    void Layout(int sizeType, int cx, int cy);
    // Lays out once with the defaults (shown maximised), then restores the record.
    void ApplyToChatWnd(int ignored);
    // Captures the layout and writes it, the window position and the mode into the settings.
    void SaveChatWnd();
    void Capture();

    win::RECT pageRect{};
    bool valid = false;
    int32_t leftPercent = 0;
    int32_t pagePercent = 0;
    int32_t chatHeight = 0;
    int32_t textModePercent = 0;
    int32_t windowLeft = 0;
    int32_t windowTop = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;

private:
    int32_t DefaultLeftPercent() const;
    int32_t DefaultPagePercent() const;
    int32_t DefaultChatHeight() const;
    int32_t DefaultTextModePercent() const;

    CAppSettings& m_settings;
    IWindowLayoutHost* m_host = nullptr;
};
