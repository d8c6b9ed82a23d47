#pragma once
// A frame owner for browser view tests: it records the page events a view reports as lines of
// text, each with the size of the view's history at that moment (which shows the order of an
// event and the history entry); and the service frame's page log.

#include "client/browser/frames/IServicePageLog.h"
#include "client/browser/view/CBrowser.h"
#include "client/browser/view/CBrowserEvents.h"
#include "tests/client/browser/view/RecordingBrowserHost.h"

#include <string>

namespace browsertest {

struct RecordingBrowserEvents : CBrowserEvents
{
    void OnPageChanged(std::string address, std::string title) override
    {
        lines.push_back("changed " + address + "|" + title + " after " + std::to_string(view->GetHistory().size()));
    }
    void OnPageNotLoaded(std::string address) override
    {
        lines.push_back("not loaded " + address + " after " + std::to_string(view->GetHistory().size()));
    }
    void OnPlaceAddress(CPlaceAddress*) override { lines.push_back("place"); }
    void OnDownloadBegin() override { lines.push_back("begin"); }
    void OnDownloadComplete(int busy) override { lines.push_back("complete " + std::to_string(busy)); }
    void OnStatusText(std::string text) override { lines.push_back("status " + text); }
    void OnProgress(int percent) override { lines.push_back("progress " + std::to_string(percent)); }
    void OnTitle(std::string address, std::string title, int complete) override
    {
        lines.push_back("title " + address + "|" + title + "|" + std::to_string(complete) + " after " +
                        std::to_string(view->GetHistory().size()));
    }
    void OnLocation(std::string address, int) override { lines.push_back("location " + address); }
    bool IsServiceFrame() override { return serviceFrame; }

    CBrowser* view = nullptr;
    bool serviceFrame = false;
    Calls lines;
};

// The server's service pages, and each page the service frame noted as visited.
struct RecordingServicePages : IServicePageLog
{
    std::vector<std::string> ServicePages() override
    {
        return {"http://dir.example.com/home.htm", "http://dir.example.com:8080/events.htm", ""};
    }
    void SetLastUrl(const std::string& address) override { last.push_back(address); }
    Calls last;
};

} // namespace browsertest
