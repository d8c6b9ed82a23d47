#pragma once
// The sign-on controller: signs on with the saved credentials when it may, else opens the
// sign-in dialog; explains each failed sign-on with its text; remembers the credentials of a
// sign-on in the settings; and retries a sign-on that failed for a passing reason every 30 s
// until 10 minutes have gone, after which the next such failure is shown to the member. Its two
// timers run on the frame's window, whose timer handler hands them to OnTimer.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class CSettings;
class ISignOnDialogs;
class ISignOnFrame;

class CSignOnController
{
public:
    static constexpr win::UINT_PTR kRetryTimer = 2;
    static constexpr win::UINT kRetryMs = 30000;
    static constexpr win::UINT_PTR kGiveUpTimer = 3;
    static constexpr win::UINT kGiveUpMs = 600000;

    CSignOnController(CSettings& settings, ISignOnFrame& frame, ISignOnDialogs& dialogs);
    ~CSignOnController();
    CSignOnController(const CSignOnController&) = delete;
    CSignOnController& operator=(const CSignOnController&) = delete;

    // Opens the sign-in dialog when asked to or when it may not sign on by itself (answering 0),
    // else signs on with the saved credentials and answers the frame's result.
    int Start(bool showDialog);
    void OnSignOnResult(uint32_t code, std::string member, std::string password, int32_t saveChoice);
    // The list of the member signed on so far is saved first; a different member (case counts)
    // has the settings read again.
    void RememberSignOn(const std::string& member, const std::string& password, int32_t saveChoice,
                        uint32_t switchFlag);
    bool CanSignOnAutomatically() const;
    void ShowSignInDialog();
    void ShowRegistrationDialog();
    void ShowServerInaccessible();
    void OnConnectionProblem(const std::string& text);
    void StopRetrying();
    void OnUserSignedOn(bool differentUser);
    int SignOnWithSaved();
    void SetBusy(uint32_t busy) { m_busy = busy; }

    // Timers 2 and 3 of the frame's window; false for any other.
    bool OnTimer(win::UINT_PTR id);
    void OnRetryTimer();
    void OnGiveUpTimer();

    bool Retrying() const { return m_retryTimer != 0; }
    bool GivenUp() const { return m_givenUp; }

private:
    void EndRetrying();
    void StopTimer(win::UINT_PTR& timer);
    // The text of the string with the number or name put in, cut at 255 bytes.
    static std::string Formatted(uint32_t id, const std::string& community, uint32_t code);
    void ShowMessage(const std::string& text);

    CSettings& m_settings;
    ISignOnFrame& m_frame;
    ISignOnDialogs& m_dialogs;
    std::string m_member;
    std::string m_password;
    uint32_t m_busy = 0;
    bool m_giveUpTimerRunning = false;
    bool m_givenUp = false;
    win::UINT_PTR m_retryTimer = 0;
    win::UINT_PTR m_giveUpTimer = 0;
};
