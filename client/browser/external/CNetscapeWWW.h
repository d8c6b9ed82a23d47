#pragma once
// The browser view that drives an external browser: the browser item stands for the embedded
// document, the bridge opens the view's pages in the browser's window and reports back through
// the view's messages (ExternalBrowserMessages.h), which become the frame owner's page events.
// Every address runs through the filter chain before the browser sees it.
//
// The browser keeps its own top-level window: nothing is embedded, no bar is taken over, and
// the last close of the run ends only the browser process this client started.

#include "client/browser/external/INetscapeView.h"
#include "client/browser/view/CBrowser.h"

#include <memory>

class CNetscapeItem;
class IMessageBoxes;
class INetscapeViewSite;
class IServicePageLog;
struct CNetscapeWindowRecord;
struct ExternalBrowserRun;

class CNetscapeWWW : public CBrowser, public INetscapeView
{
    DECLARE_DYNAMIC(CNetscapeWWW)

public:
    // The first create's wait for the browser, and the wait after each failed launch.
    static constexpr win::DWORD kFirstCreateWaitMs = 2500;
    static constexpr win::DWORD kRetryWaitMs = 2000;
    static constexpr int kLaunchTries = 5;

    // All outlive the view.
    CNetscapeWWW(IBrowserHost& host, IServicePageLog& servicePages, ExternalBrowserRun& run,
                 INetscapeViewSite& site, IMessageBoxes& boxes);
    ~CNetscapeWWW() override;

    void Activate() override;
    bool Attach(int left, int top, int right, int bottom, win::CWnd* frame) override;
    void RemoveScrollBars() override {}
    using CBrowser::Create;
    // False, with box 1328, when the browser cannot be launched in five tries.
    bool Create(int left, int top, int right, int bottom, win::CWnd* frame) override;
    void Close() override;
    void Resize(int left, int top, int right, int bottom) override;
    void Navigate(const std::string& address, int useCache, int unused) override;
    void Open(const std::string& address) override { Navigate(address, 1, 0); }
    void Stop() override;
    bool Refresh() override;
    void GetLocation(std::string& location) override;

    // The view's slot in the bridge; -1 without a record.
    int Slot() const { return m_slot; }
    bool HasItem() const { return m_item != nullptr; }

    // INetscapeView
    win::HWND NetscapeViewWindow() override { return m_hWnd; }
    std::string NetscapeProtocolWord() override { return m_protocolWord; }
    void NetscapeStatusText(const std::string& text) override;

protected:
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnProgressBegin();
    void OnPageLoaded();
    void OnUrlChanged(const std::string& address);
    void OnTitleChanged(const std::string& title);
    win::LRESULT OnProgressBeginMessage(win::WPARAM, win::LPARAM);
    win::LRESULT OnContentChanged(win::WPARAM, win::LPARAM);
    win::LRESULT OnRecordRefreshed(win::WPARAM, win::LPARAM);
    win::LRESULT OnProtocolUrl(win::WPARAM, win::LPARAM);

    bool IsServiceFrame() const;
    CNetscapeWindowRecord* Record() const;
    void AttachRecord();
    // The windows of the launched browser among the parent's children: bars hidden and moved to
    // the view's parent. The browser's windows are never children of ours, so this changes
    // nothing here; it stays for the shape of the view's steps.
    void AdoptBrowserWindow(win::HWND parent);
    win::HWND GetTopParent() const;

    IServicePageLog& m_servicePages;
    ExternalBrowserRun& m_run;
    INetscapeViewSite& m_site;
    IMessageBoxes& m_boxes;
    std::unique_ptr<CNetscapeItem> m_item;
    int m_slot = -1;
};
