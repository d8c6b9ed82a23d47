#pragma once
// What the place's page frame asks in the program: the place and the application answer it, the
// chat window takes the caption, the application's browser frames make the
// frame's child, and the status picture moves into the frame's corner.

#include "client/browser/spy/ISpyWndSite.h"

class CRarozedApp;
class ProgramBrowserFrames;
class ProgramStatusPicture;

class ProgramSpyWndSite : public ISpyWndSite
{
public:
    // All outlive this object.
    ProgramSpyWndSite(CRarozedApp& app, ProgramBrowserFrames& frames, ProgramStatusPicture& statusPicture)
        : m_app(app), m_frames(frames), m_statusPicture(statusPicture)
    {
    }

    // A page has loaded ("Add To Favorites" is offered) since the last sign-off.
    bool PageLoaded() const { return m_pageLoaded; }
    void ForgetPage() { m_pageLoaded = false; }

    bool IsAwayFromPage() override;
    void ClearAwayFromPage() override;
    bool IsFreeToMove() override;
    bool IsOtherReplica() override;
    bool IsSignedOn() override;
    bool IsAuditorium() override;
    bool PageMoveFlag() override;
    void SetPageMoveFlag() override;
    uint32_t LocalMemberType() override;
    void SetStageBackground(const std::string& address) override;
    void Navigate(const std::string& address) override;
    void OpenUrl(const std::string& address) override;
    void SendUrl(const std::string& address, const std::string& title) override;
    bool IsEventQuestionOpen() override;
    void LayoutMemberWindows() override;

    bool StageBackgroundOn() override;
    void SetPageLoaded() override { m_pageLoaded = true; }
    void SetAdoptedMode(bool on) override;
    CBrowserWnd* CreateBrowserFrame(int mode, CBrowserEvents* events, win::CWnd* parent) override;
    void AttachStatusPicture() override;

    CaptionFacts GetCaptionFacts() override;
    void SetChatWindowTitle(const std::string& caption) override;

private:
    CRarozedApp& m_app;
    ProgramBrowserFrames& m_frames;
    ProgramStatusPicture& m_statusPicture;
    bool m_pageLoaded = false;
};
