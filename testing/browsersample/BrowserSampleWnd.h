#pragma once
// The browser sample's window: the address box on top, the control filling the rest. The
// control's events update the box and the caption, and go to the log when there is one.

#include "platform/framework/CControlSite.h"
#include "platform/framework/CWnd.h"

#include <cstdio>
#include <string>

class CBrowserSampleWnd : public win::CWnd
{
public:
    static constexpr int kAddressHeight = 24;

    using win::CWnd::Create;
    // False when the window or the control could not be made.
    bool Create(int width, int height, const std::string& logPath);
    void Navigate(const std::string& url);
    // Loads what the address box holds.
    void NavigateToTyped();
    win::HWND addressBox() const { return m_address; }

private:
    void OnBeforeNavigate2(win::DISPPARAMS& args);
    void OnNavigateComplete2(win::DISPPARAMS& args);
    void OnTitleChange(win::DISPPARAMS& args);
    void OnStatusTextChange(win::DISPPARAMS& args);
    void OnDownloadComplete(win::DISPPARAMS& args);
    void Log(const std::string& line);
    void PostNcDestroy() override;
    const win::EventSinkMap* GetEventSinkMap() const;

    win::CControlSite m_browser;
    win::HWND m_address = nullptr;
    std::FILE* m_log = nullptr;
};
