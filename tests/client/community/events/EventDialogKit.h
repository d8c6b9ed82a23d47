/*
 * Stands in for the place that the event dialogs talk to and gives their tests a fixture to drive
 * them with. A dialog calls the site through its own interface, the site appends a line to the
 * log, and the test takes the log and compares it in order. The flags and values of the site are
 * set before the action and decide what the dialog is answered. The fixture's helpers work on
 * window handles and control ids, so they serve any dialog.
 */
#pragma once
// What the event dialogs' tests share: the dialogs over their own resources on the headless
// screen, and one recording site for all of them. Every call lands in one log as it would reach
// the place ("Send(3, VOTE r1 1 1 )", "Box(...)", "Whisper(7, ..., 4/22)").

#include "client/community/events/IInteractionQueueSite.h"
#include "client/community/events/IInvitationDlgSite.h"
#include "client/community/events/IInviteeSelectionSite.h"
#include "client/community/events/IParticipateDlgSite.h"
#include "client/community/events/IWelcomeDlgSite.h"
#include "client/core/place/CMsgBlock.h"
#include "platform/controls/Controls.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"

#include <string>
#include <vector>

namespace events_test {

// Deriving from all the interfaces lets one object be passed for each of them, which keeps sends
// and boxes in one order. PlaceName and MayInviteToStage only answer and leave no line in the log.
struct RecordingEventSite : IParticipateDlgSite,
                            IInteractionQueueSite,
                            IWelcomeDlgSite,
                            IInvitationDlgSite,
                            IInviteeSelectionSite,
                            RecordingMessageBoxes
{
    std::vector<std::string> log;
    bool keepsService = true;    // the place keeps the auditorium service's id
    bool listsService = true;    // the place lists service 321
    bool yes = true;             // the answer to a Yes/No box
    bool mayInvite = true;       // own type 273 or 274 in an auditorium
    std::string placeName = "http://x/aud";
    // The number SearchMember answers. It does not advance by itself, so a test that needs two
    // different requests has to change it in between.
    uint32_t nextRequest = 41;

    // Hands over the lines and leaves the log empty, so successive checks each cover only the
    // steps since the last one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // A refused send returns false without a line, so a logged "Send" means that the place took
    // the text.
    bool SendToAuditorium(uint16_t kind, const std::string& text) override
    {
        if (keepsService)
            log.push_back("Send(" + std::to_string(kind) + ", " + text + ")");
        return keepsService;
    }
    // Logs under its own name, so a test can tell which of the two ways a text was sent.
    bool SendToListedAuditorium(uint16_t kind, const std::string& text) override
    {
        if (listsService)
            log.push_back("SendListed(" + std::to_string(kind) + ", " + text + ")");
        return listsService;
    }
    void Took(const Box& box) override { log.push_back((box.posted ? "PostBox(" : "Box(") + box.text + ")"); }
    // The question is logged whatever the answer, so a test can check the text of a box that was
    // answered No.
    bool AskYesNo(const std::string& text) override
    {
        log.push_back("Ask(" + text + ")");
        return yes;
    }
    // The block appears as type, subtype and length, as in "Whisper(7, hi, 4/22, 10 bytes)"; its
    // content is not logged and needs a check of its own.
    void Whisper(uint32_t memberId, const std::string& text, const CMsgBlock& block) override
    {
        log.push_back("Whisper(" + std::to_string(memberId) + ", " + text + ", " +
                      std::to_string(block.GetType()) + "/" + std::to_string(block.GetSubtype()) + ", " +
                      std::to_string(block.length()) + " bytes)");
    }
    std::string PlaceName() override { return placeName; }
    void ResetIdleCount() override { log.push_back("ResetIdleCount"); }
    void DownloadTranscript() override { log.push_back("DownloadTranscript"); }
    void SetStatusState(int state) override { log.push_back("Status(" + std::to_string(state) + ")"); }
    void RequestMoveToDefaultPosition() override { log.push_back("MoveToDefault"); }
    void SetEnterOnArrival() override { log.push_back("EnterOnArrival"); }
    void Navigate(const std::string& address) override { log.push_back("Navigate(" + address + ")"); }
    bool MayInviteToStage() override { return mayInvite; }
    void SendStageOperation(uint8_t operation, const std::string& name) override
    {
        // to_string widens the uint8_t to an int, so operation 3 reads "Op3(bob)" and not as a
        // character with code 3.
        log.push_back("Op" + std::to_string(operation) + "(" + name + ")");
    }
    uint32_t SearchMember(const std::string& name) override
    {
        log.push_back("Search(" + name + ")");
        return nextRequest;
    }
};

class EventDialogTest : public community_test::ScreenTest
{
protected:
    RecordingEventSite site;
    // Built with the fixture, before SetUp runs, and kept until the fixture is destroyed. The
    // include lines join the resource scripts into one module, so a dialog that needs another
    // script needs a line here.
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/AuditoriumEvents.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/SeatMap.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/CoreSession.zxr\"\ninclude \"" ZX_SOURCE_DIR "/platform/framework/Framework.zxr\"\n")};

    // Sends the dialog the notice a clicked button would send, then pumps what the handler posted.
    // It passes the button by, so a disabled one is "pressed" as well; use Enabled to test that.
    // The dialog may be gone on return.
    static void Press(win::HWND dialog, int id)
    {
        win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog, id)));
        win::test::Pump();
    }
    // Only BST_CHECKED counts; a third, indeterminate state would answer false.
    static bool Checked(win::HWND dialog, int id)
    {
        return win::SendMessage(win::GetDlgItem(dialog, id), win::BM_GETCHECK, 0, 0) == win::BST_CHECKED;
    }
    static bool Enabled(win::HWND dialog, int id) { return win::IsWindowEnabled(win::GetDlgItem(dialog, id)) != 0; }
    static win::RECT Rect(win::HWND dialog, int id)
    {
        win::RECT rect{};
        win::GetWindowRect(win::GetDlgItem(dialog, id), &rect);
        // GetWindowRect answers in screen coordinates. The rectangle is turned into client
        // coordinates as two points, left with top and right with bottom, which relies on the
        // order of the fields in RECT.
        win::ScreenToClient(dialog, reinterpret_cast<win::POINT*>(&rect.left));
        win::ScreenToClient(dialog, reinterpret_cast<win::POINT*>(&rect.right));
        return rect;
    }
    // A client area starts at 0, 0, so right and bottom are its width and height.
    static win::RECT Client(win::HWND dialog)
    {
        win::RECT rect{};
        win::GetClientRect(dialog, &rect);
        return rect;
    }
};

} // namespace events_test
