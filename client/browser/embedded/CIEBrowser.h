#pragma once
// The browser view over the platform's web-browser control: the control sits in the empty host
// dialog (551) that fills the view. Every address the view is asked to show, and every link the
// page follows, runs through the filter chain first.

#include "client/browser/embedded/CWebBrowserCtrl.h"
#include "client/browser/view/CBrowser.h"
#include "client/browser/embedded/CBrowserHostDlg.h"

class IServicePageLog;

class CIEBrowser : public CBrowser
{
    DECLARE_DYNAMIC(CIEBrowser)

public:
    // Both outlive the view.
    CIEBrowser(IBrowserHost& host, IServicePageLog& servicePages);
    ~CIEBrowser() override;

    void RemoveScrollBars() override;
    using CBrowser::Create;
    // With string 560's box and false when the control cannot be made.
    bool Create(int left, int top, int right, int bottom, win::CWnd* frame) override;
    void Resize(int left, int top, int right, int bottom) override;
    // The address already shown is refreshed; useCache 0 reads nothing from the cache.
    void Navigate(const std::string& address, int useCache, int unused) override;
    void Open(const std::string& address) override { Navigate(address, 1, 0); }
    // The only road to the control's own pages, which it loads from the home folder.
    void OpenOwnPage(const std::string& path) override { m_control.NavigateOwnPage(path); }
    void Stop() override { m_control.Stop(); }
    bool Refresh() override;
    void GetLocation(std::string& location) override { location = m_control.GetLocation(); }

    // A link the service frame follows (see NoteVisitedUrl).
    void NoteVisited(const std::string& address);
    CWebBrowserCtrl& control() { return m_control; }

private:
    CWebBrowserCtrl m_control;
    CBrowserHostDlg m_hostDialog;
    IServicePageLog& m_servicePages;
};
