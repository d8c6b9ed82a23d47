#pragma once
// The wrapper of the platform's web-browser control: creates it by its class identifier inside a
// parent window, calls its members, and turns its events into the view's filter chain, history
// entries and CBrowserEvents calls. A page's address and title are reported as complete once per
// page, however many downloads end for it. A page that could not be loaded enters no history and
// reaches no server; it is reported as not loaded (the frame's owner decides whether anybody
// moves), and the member reads in the status bar that it failed.

#include "platform/framework/CControlSite.h"
#include "platform/framework/CWnd.h"

#include <optional>
#include <string>

class CBrowserEvents;
class CIEBrowser;

class CWebBrowserCtrl : public win::CWnd
{
public:
    static constexpr win::UINT kControlId = 1131;

    using win::CWnd::Create;
    // False when the control cannot be made (no browser).
    bool Create(win::CWnd* parent, const win::RECT& rect, CIEBrowser* view, CBrowserEvents* events);
    void Destroy() { m_site.Destroy(); }
    win::HWND GetControlWindow() const { return m_site.hwnd(); }

    // flags: none, or the control's navigation flags (4: not from the cache). Never one of the
    // program's own pages, whatever the address looks like: the control loads no local file.
    void Navigate(const std::string& address, std::optional<short> flags);
    // One of the program's own pages (a local page's path): loaded as a file of the home folder.
    void NavigateOwnPage(const std::string& path);
    void Refresh();
    void Stop();
    std::string GetLocationName();
    std::string GetLocationURL();
    // The location once the control has given a title; empty before.
    std::string GetLocation();

private:
    void OnBeforeNavigate2(win::DISPPARAMS& args);
    void OnFrameBeforeNavigate(win::DISPPARAMS& args);
    void OnNavigateComplete2(win::DISPPARAMS& args);
    void OnNavigateError(win::DISPPARAMS& args);
    void OnDownloadBegin(win::DISPPARAMS& args);
    void OnDownloadComplete(win::DISPPARAMS& args);
    void OnProgressChange(win::DISPPARAMS& args);
    void OnStatusTextChange(win::DISPPARAMS& args);
    void OnTitleChange(win::DISPPARAMS& args);
    void DownloadComplete();
    std::string GetText(win::DISPID id);
    static const win::EventSinkMap* EventMap();

    win::CControlSite m_site;
    bool m_titleSeen = false;
    std::string m_reportedTitle;
    // The last load failed and no page was reached since: a load's end reports no page and leaves
    // the failure in the status bar (the browser may retry the address by itself, in vain).
    bool m_loadFailed = false;
    CBrowserEvents* m_events = nullptr;
    CIEBrowser* m_view = nullptr;
};
