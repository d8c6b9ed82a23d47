#pragma once
// The abstract browser view: the operations frames and the application call on every view (with
// the behaviour of a view that has no browser), its own back/forward history, the filter chain
// that keeps the suite's own links from being opened as pages, and the action commands that wait
// for the server's answer. Concrete views add an engine underneath.

#include "client/browser/links/LinkOrigin.h"
#include "client/browser/links/PendingUrlCommands.h"
#include "client/browser/view/CZXView.h"
#include "platform/browser/EventPace.h"

#include <string>
#include <vector>

class CBrowserEvents;
class IBrowserHost;

class CBrowser : public CZXView
{
    DECLARE_DYNAMIC(CBrowser)

public:
    explicit CBrowser(IBrowserHost& host);
    ~CBrowser() override;

    virtual void Activate() {}
    virtual bool Attach(int left, int top, int right, int bottom, win::CWnd* frame);
    virtual void RemoveScrollBars() {}
    virtual bool CanGoBack();
    virtual bool CanGoForward();
    virtual void GoBack();
    virtual void GoForward();
    using CZXView::Create;
    virtual bool Create(int left, int top, int right, int bottom, win::CWnd* frame);
    virtual void Close() {}
    virtual void Resize(int, int, int, int) {}
    virtual void Navigate(const std::string& address, int useCache, int unused);
    virtual void Open(const std::string&) {}
    // Opens one of the program's own pages: its local pages, by path.
    virtual void OpenOwnPage(const std::string& path) { Open(path); }
    virtual void Stop() {}
    virtual bool Refresh() { return false; }
    virtual void GetLocation(std::string&) {}
    virtual bool OnIdle() { return false; }
    void OnClose() override;
    // The browser is about to follow a link raised in origin's page: the filter chain decides.
    virtual bool OnBeforeNavigate(const std::string& address, bool& cancel, const LinkOrigin& origin);
    virtual void OnNavigated(const std::string& address) { AddToHistory(address); }

    void AddToHistory(const std::string& address);
    // The receiver of OnLocation loaded nothing (the page was already shown): the next page
    // the member reaches is recorded again.
    void ResumeRecording() { m_recordNextPage = 1; }
    // Whether the next page the view reaches goes into its history.
    void SetHistoryRecording(bool record) { m_recordNextPage = record ? 1 : 0; }
    void ClearHistory();
    void OpenWelcomePage();
    // The filter chain: place link, login link, action link, "zxmsg" link. True when a handler
    // claimed the address; a claimed address is never opened as a page. Every caller names the
    // origin: the client's own counts as trusted, so a text from outside must never pass as it.
    bool FilterUrl(const std::string& address, const LinkOrigin& origin);
    bool HandlePlaceUrl(const std::string& address, const LinkOrigin& origin);
    bool HandleLoginUrl(const std::string& address, const LinkOrigin& origin);
    bool DispatchUrlCommand(const std::string& address, const LinkOrigin& origin);
    bool HandleMessageUrl(const std::string& address, const LinkOrigin& origin);
    bool OnUrlReply(uint32_t requestNumber, uint32_t unused, const TmblList& members);

    void SetEvents(CBrowserEvents* events) { m_events = events; }
    void SetProtocolWord(const std::string& word) { m_protocolWord = word; }
    const std::vector<std::string>& GetHistory() const { return m_history; }
    int GetBackSteps() const { return m_backSteps; }
    uint32_t GetPendingCount() const { return m_pending.Count(); }
    // The view took over a browser window that already existed (Attach) instead of making one.
    bool attached() const { return m_attached != 0; }

protected:
    IBrowserHost& m_host;
    int m_backSteps = 0;
    std::vector<std::string> m_history;
    PendingUrlCommands m_pending;
    int m_recordNextPage = 1;
    int m_attached = 0;
    CBrowserEvents* m_events = nullptr;
    std::string m_protocolWord;

private:
    void RaiseLocation();
    // Whether a place or message link from origin may run: the client's own and a trusted page's
    // always; any other page's only when the member clicked it, and only a few a second.
    bool MayRunPageLink(const LinkOrigin& origin);

    win::browser::EventPace m_pageLinkPace{3, std::chrono::seconds(1)};
};
