#pragma once
// The browser view of a machine without Chromium, which the web-browser control needs: instead of
// web pages it shows one plain local page saying so, and it reports every address it is asked to
// show as a page reached (a page without a title, as the control would), so that places are
// entered and followed from place links and the directory as with the control.

#include "client/browser/view/CBrowser.h"

#include <string>

class IServicePageLog;

class CLocalPageBrowser : public CBrowser
{
    DECLARE_DYNAMIC(CLocalPageBrowser)

public:
    // The text of the local page, above the address asked for.
    static constexpr const char* kPageText =
        "Web pages cannot be shown: they need Chromium, which is not installed.\n"
        "Install the package \"chromium\" and start the program again to see them.\n"
        "You can still enter places and follow them.";

    // Both outlive the view.
    CLocalPageBrowser(IBrowserHost& host, IServicePageLog& servicePages);

    using CBrowser::Create;
    bool Create(int left, int top, int right, int bottom, win::CWnd* frame) override;
    void Resize(int left, int top, int right, int bottom) override;
    // A claimed address is handled by the filter chain; any other is reached, after the caller
    // returns, as the control reaches a page.
    void Navigate(const std::string& address, int useCache, int unused) override;
    void Open(const std::string& address) override { Navigate(address, 1, 0); }
    bool Refresh() override { return true; }
    void GetLocation(std::string& location) override { location = m_location; }
    void OnDraw(win::CDC* dc) override;

protected:
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnReached(win::WPARAM, win::LPARAM);

    IServicePageLog& m_servicePages;
    std::string m_location;
    std::string m_reaching;
};
