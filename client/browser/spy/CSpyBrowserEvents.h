/*
 * Declares the link between a view's event interface and the page frame. The frame makes the
 * receiver before its browser frame, to which it hands the pointer.
 */
#pragma once
// The page frame's receiver of its view's events: each goes on to the frame.

#include "client/browser/view/CBrowserEvents.h"

class CSpyWnd;

class CSpyBrowserEvents : public CBrowserEvents
{
public:
    explicit CSpyBrowserEvents(CSpyWnd& frame) : m_frame(frame) {}

    void OnPageChanged(std::string address, std::string title) override;
    void OnPageNotLoaded(std::string address) override;
    // Place addresses are ignored here.
    void OnPlaceAddress(CPlaceAddress*) override {}
    void OnDownloadBegin() override;
    void OnDownloadComplete(int busy) override;
    void OnStatusText(std::string text) override;
    void OnProgress(int percent) override;
    void OnTitle(std::string address, std::string title, int complete) override;
    void OnLocation(std::string address, int typed) override;
    bool IsServiceFrame() override { return false; }

private:
    // The frame holds this object in a unique_ptr, so the reference stays valid for the receiver's
    // life.
    CSpyWnd& m_frame;
};
