/*
 * Runs real message windows under a real CIMManager, with fakes around them that tests can read
 * and steer. MessageWindowTest gives the factory its manager and host and then passes the factory
 * to manager.Init; from there the manager asks RealWindows for windows and takes ownership of
 * them. The factory keeps plain pointers to the latest conversation and Send Message windows,
 * which are valid only while those windows live. Message boxes are answered by a script that
 * records their text, so no test waits for a user. TearDown closes the windows before the objects
 * they refer to go away.
 */
#pragma once
// The instant-message windows over a manager with the recorded link and surroundings of the
// manager's tests: the factory makes the real conversation and Send Message windows, and the
// windows' host records what they ask of the program.

#include "buddylist/messages/CConversationWnd.h"
#include "buddylist/messages/CSendMessageDlg.h"
#include "buddylist/messages/IBannerHost.h"
#include "buddylist/messages/IMessageWindowHost.h"
#include "platform/controls/MessageBox.h"
#include "tests/buddylist/im/IMFakes.h"
#include "tests/platform/controls/ControlsTestSupport.h"

namespace convtest {

// Sounds and blinking are swallowed, while activations, idle resets and added names are kept for
// checks. The windows see the settings as const, but a test may change them here directly.
struct WindowHost : IMessageWindowHost
{
    CIniSettings settings{"/nowhere"};
    int activated = 0;
    int idleResets = 0;
    bool conferenceUp = true;
    std::vector<std::string> added;
    const CIniSettings& Settings() override { return settings; }
    void PlayAlertSound(const std::string&) override {}
    void StartBlink(int) override {}
    void SetActive() override { ++activated; }
    void ResetIdleCount() override { ++idleResets; }
    bool IsConferenceServiceUp() override { return conferenceUp; }
    void AddPersonOrGroup(const std::string& name) override { added.push_back(name); }
};

// Writes down every call; makes a banner of 120 x 30 when told to.
struct RecordingBannerHost : IBannerHost
{
    // Set to false to have CreateBanner refuse; the caller's banner value is then left untouched.
    bool makes = true;
    std::vector<std::string> calls;
    bool CreateBanner(win::HWND, uintptr_t& banner) override
    {
        calls.push_back("create");
        // 77 is only a recognisable handle: closing this banner is recorded as "close 77".
        if (makes)
            banner = 77;
        return makes;
    }
    win::SIZE GetBannerSize(uintptr_t) override
    {
        calls.push_back("size");
        return win::SIZE{120, 30};
    }
    void MoveBanner(uintptr_t, int x, int y, int w, int h) override
    {
        calls.push_back("move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                        std::to_string(h));
    }
    void CloseBanner(uintptr_t banner) override { calls.push_back("close " + std::to_string(banner)); }
};

class RealWindows : public IIMWindowFactory
{
public:
    std::unique_ptr<IMessageWindow> CreateMessageWindow(bool, bool buddy) override
    {
        auto window = std::make_unique<CConversationWnd>(*manager, buddy, *host);
        // The banner host is null unless a test sets it, which has to happen before the window is
        // made.
        window->SetNotify(banner);
        // Taken before the window is returned, since ownership then passes to the caller.
        conversation = window.get();
        return window;
    }
    std::unique_ptr<ISendWindow> CreateSendWindow(uint32_t member, const std::string& displayName,
                                                  const std::string& memberName) override
    {
        auto window = std::make_unique<CSendMessageDlg>(*manager, member, displayName, memberName);
        send = window.get();
        return window;
    }

    // The manager and host are dereferenced when a window is made, so both must be set before the
    // first one is asked for.
    CIMManager* manager = nullptr;
    IMessageWindowHost* host = nullptr;
    IBannerHost* banner = nullptr;
    CConversationWnd* conversation = nullptr;
    CSendMessageDlg* send = nullptr;
};

class MessageWindowTest : public win::test::ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        windows.manager = &manager;
        windows.host = &host;
        manager.Init(link, env, windows);
        manager.SetSignedOn(true);
        env.settings.SetLastName("me@buddy");
        // The manager's surroundings and the windows' host hold separate settings, so the
        // signed-on name is set in both.
        host.settings.SetLastName("me@buddy");
        host.settings.SetInviteNickName("Me");
        win::SetMessageBoxScript([this](const win::MessageBoxShown& shown) {
            boxes.push_back(shown.text);
            return win::IDOK;
        });
    }
    void TearDown() override
    {
        // The windows were built with references to the manager and the host, so they close while
        // both exist. The script is removed next, because it captures this fixture.
        manager.CloseAll();
        win::SetMessageBoxScript(nullptr);
        ControlsTest::TearDown();
    }

    // The last child with that identifier: the picture button made over the template's own.
    static win::HWND Button(win::HWND dialog, int id)
    {
        win::HWND found = nullptr;
        // Goes on after a match, so that the last child with the identifier wins.
        for (win::HWND c = win::GetWindow(dialog, win::GW_CHILD); c; c = win::GetWindow(c, win::GW_HWNDNEXT))
            if (win::GetDlgCtrlID(c) == id)
                found = c;
        return found;
    }
    static win::RECT ClientRectOf(win::HWND dialog, win::HWND child)
    {
        win::RECT r;
        win::GetWindowRect(child, &r);
        // Converts both corners from screen to client coordinates; the 2 counts the points in the
        // RECT.
        win::MapWindowPoints(nullptr, dialog, reinterpret_cast<win::POINT*>(&r), 2);
        return r;
    }
    // Sends the notification straight to the dialog, so it arrives even when the button is
    // disabled.
    static void Command(win::HWND dialog, int id, win::WORD code = win::BN_CLICKED)
    {
        win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(id, code), 0);
    }

    imtest::FakeLink link;
    imtest::FakeSurroundings env;
    RealWindows windows;
    // Members are destroyed in reverse order, so the manager goes before the link, surroundings
    // and factory it was given. The host goes before the manager, one more reason for TearDown to
    // close the windows first.
    CIMManager manager;
    WindowHost host;
    std::vector<std::string> boxes;
};

} // namespace convtest
