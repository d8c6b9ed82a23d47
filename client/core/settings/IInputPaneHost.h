#pragma once
// The chat window's tab host, as far as the height of the input pane depends on it.

class IInputPaneHost
{
public:
    virtual ~IInputPaneHost() = default;
    // False while the main chat window has no tab host.
    virtual bool HasTabHost() = 0;
    // Top of the active page's transcript, in the page's client coordinates.
    virtual int GetTranscriptTop() = 0;
    // Outer height minus client height of the tab host's parent window.
    virtual int GetParentFrameHeight() = 0;
    virtual int GetHeaderHeight() = 0;
    // Height of the active page's input edit window.
    virtual int GetInputHeight() = 0;
};
