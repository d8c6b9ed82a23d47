#pragma once
// What the place's page frame asks of the place, the application and the chat window. The
// program hands it to the frame when the place finishes the frame's set-up.

#include "client/browser/spy/PageCaption.h"

#include <cstdint>
#include <string>

class CBrowserEvents;
class CBrowserWnd;

namespace win {
class CWnd;
}

class ISpyWndSite
{
public:
    virtual ~ISpyWndSite() = default;

    // ---- the place ----
    virtual bool IsAwayFromPage() = 0; // in a place not entered through its page
    virtual void ClearAwayFromPage() = 0;
    virtual bool IsFreeToMove() = 0;   // no guest of a tour or game led by another member
    virtual bool IsOtherReplica() = 0; // stands in another replica than the one last reached
    virtual bool IsSignedOn() = 0;
    virtual bool IsAuditorium() = 0;
    // The member, not a link in the page, chose the next page.
    virtual bool PageMoveFlag() = 0;
    virtual void SetPageMoveFlag() = 0;
    // The local member's type word without the own-member mark.
    virtual uint32_t LocalMemberType() = 0;
    // The place's attribute 21: the stage's background page.
    virtual void SetStageBackground(const std::string& address) = 0;
    // CPlace::navigate: the member moves to the place of the address, loading nothing.
    virtual void Navigate(const std::string& address) = 0;
    // CPlace::OpenUrl (address, not stored, recorded): the place moves or the page loads.
    virtual void OpenUrl(const std::string& address) = 0;
    // ZxClnPlc::sendUrl: the server learns the member's page.
    virtual void SendUrl(const std::string& address, const std::string& title) = 0;
    // An auditorium question is open.
    virtual bool IsEventQuestionOpen() = 0;
    // The place lays its room's member windows out again.
    virtual void LayoutMemberWindows() = 0;

    // ---- the application ----
    virtual bool StageBackgroundOn() = 0; // command 32843
    virtual void SetPageLoaded() = 0;     // enables "Add To Favorites"
    virtual void SetAdoptedMode(bool on) = 0;
    // CRarozedApp::CreateBrowserFrame: a shown child browser frame in the mode, its view raising
    // the events; null when none can be made.
    virtual CBrowserWnd* CreateBrowserFrame(int mode, CBrowserEvents* events, win::CWnd* parent) = 0;
    // CRarozedApp::AttachStatusPicture: the status picture moves into the frame (HoldCornerWindow).
    virtual void AttachStatusPicture() = 0;

    // ---- the chat window ----
    // What the caption shows besides the page's title.
    virtual CaptionFacts GetCaptionFacts() = 0;
    virtual void SetChatWindowTitle(const std::string& caption) = 0;
};
