#pragma once
// The service frame's receiver of its view's events, one for the application's run: a place
// link followed in the service frame's page tells the directory program; the page's loading
// state, titles and addresses concern nobody else.

#include "client/browser/view/CBrowserEvents.h"

class IServiceFrameOwner;

class CServiceFrameEvents : public CBrowserEvents
{
public:
    // The owner outlives the events.
    explicit CServiceFrameEvents(IServiceFrameOwner& owner) : m_owner(owner) {}

    void OnPageChanged(std::string, std::string) override {}
    void OnPageNotLoaded(std::string) override {}
    void OnPlaceAddress(CPlaceAddress* address) override;
    void OnDownloadBegin() override {}
    void OnDownloadComplete(int) override {}
    void OnStatusText(std::string) override {}
    void OnProgress(int) override {}
    void OnTitle(std::string, std::string, int) override {}
    void OnLocation(std::string, int) override {}
    bool IsServiceFrame() override { return true; }

private:
    IServiceFrameOwner& m_owner;
};
