#pragma once
// The browser integration as the application object and the place reach it: the place's page
// frame in the chat window (CSpyWnd) and the application's service frame. The chat window makes
// and destroys the page frame, so every call asks for it again and does nothing without one.

#include "client/core/neighbours/IBrowserUi.h"

#include <functional>
#include <string>

class CSpyWnd;
class IChatLines;
class IServiceFrames;
class IServicePageLog;
class ISpyWndSite;

class PageFrameBrowserUi : public IBrowserUi
{
public:
    // The page frame while the chat window has one, else null.
    using PageFrame = std::function<CSpyWnd*()>;
    // All outlive this object.
    PageFrameBrowserUi(PageFrame pageFrame, ISpyWndSite& site, IChatLines& lines,
                       IServiceFrames& serviceFrames, IServicePageLog& servicePages,
                       IPlaceLinkParsers& links);

    // ---- the place's page frame ----
    void FinishCreate(int first, int second) override;
    bool FrameExists() override;
    void SetHistoryRecording(int record) override;
    void ExpectPlaceEntry(const std::string& address) override;
    void OpenPage(const std::string& path) override;
    void UpdateParticipateButton() override;
    void UpdateTitle() override;
    std::string GetCurrentUrl() override;
    void OnPageChanged(const std::string& url, const std::string& second) override;
    std::string GetPageUrl() override;
    // The page's title (the frame's second location text).
    std::string GetPageText() override;
    // Only a web page is kept.
    void SetPageToOpen(const std::string& text) override;
    void GetOrigin(int& x, int& y) override;
    void GetSize(int& cx, int& cy) override;
    void SetLastUrl(const std::string& text) override;

    // ---- the service frame ----
    void CloseDirectoryWindow() override;
    bool OpenDirectoryWindow(int mode, int show) override;
    void NavigateDirectoryWindow(const std::string& address) override;
    bool OfferUrlReply(uint32_t number, const std::string& text, const TmblList& list) override;

    const std::string& pageToOpen() const { return m_pageToOpen; }

protected:
    void SetCheckedLocation(const std::string& address, int flag) override;
    void OpenCheckedUrl(const std::string& address, int store) override;
    IPlaceLinkParsers* PlaceLinks() override { return &m_links; }

private:
    PageFrame m_pageFrame;
    ISpyWndSite& m_site;
    IChatLines& m_lines;
    IServiceFrames& m_serviceFrames;
    IServicePageLog& m_servicePages;
    IPlaceLinkParsers& m_links;
    std::string m_pageToOpen;
};
