#pragma once
// What a browser view reports to the creator of its frame (the place's page frame, the service
// frame).

#include <string>

class CPlaceAddress;

class CBrowserEvents
{
public:
    virtual ~CBrowserEvents() = default;
    virtual void OnPageChanged(std::string address, std::string title) = 0;
    // The address could not be loaded: no page of it is shown and none is reported as reached.
    virtual void OnPageNotLoaded(std::string address) = 0;
    virtual void OnPlaceAddress(CPlaceAddress* address) = 0;
    virtual void OnDownloadBegin() = 0;
    virtual void OnDownloadComplete(int busy) = 0;
    virtual void OnStatusText(std::string text) = 0;
    virtual void OnProgress(int percent) = 0;
    virtual void OnTitle(std::string address, std::string title, int complete) = 0;
    // Raised by Back and Forward: the receiver opens the entry (the view does not).
    virtual void OnLocation(std::string address, int typed) = 0;
    virtual bool IsServiceFrame() = 0;
};
