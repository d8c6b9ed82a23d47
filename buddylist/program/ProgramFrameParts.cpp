/*
 * Passes requests of the frame and the buddy panel on to the messenger, the conferences, the
 * member information and the drop targets. Each part is a plain pointer set from outside and not
 * owned here; while it is null, calls to that part do nothing or give a fixed answer. Whoever
 * destroys a part must therefore set its pointer to null first. Drag and drop keeps state between
 * calls: a hit test notes the target that the following drop uses.
 */
#include "buddylist/program/ProgramFrameParts.h"

#include "buddylist/conference/windows/FrameConferences.h"
#include "buddylist/core/CBuddyNode.h"
#include "buddylist/dialogs/CWhoCanSeeMeDlg.h"
#include "buddylist/frame/AlertSound.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/im/CMessenger.h"
#include "buddylist/program/ProgramConferences.h"
#include "buddylist/program/ProgramMemberInfo.h"
#include "platform/base/Trace.h"

#include <utility>

void ProgramFrameParts::SetStatusBarText(const std::string& text)
{
    win::trace::Write("kesto: status " + text);
}

void ProgramFrameParts::SetWaitCursor(bool)
{
    // The frame shows the wait cursor itself while busy.
}

void ProgramFrameParts::SetSignedOn(bool signedOn)
{
    if (m_messenger)
        m_messenger->SetSignedOn(signedOn);
}

void ProgramFrameParts::ConferencesDown()
{
    if (m_conferences)
        m_conferences->Down();
}

void ProgramFrameParts::ConferencesUp()
{
    if (m_conferences)
        m_conferences->Up();
}

void ProgramFrameParts::SendIM(uint32_t number, const std::string& displayName, const std::string& memberName)
{
    if (m_messenger)
        m_messenger->SendIM(number, displayName, memberName);
}

void ProgramFrameParts::CloseWindows()
{
    if (m_conferences)
        m_conferences->CloseAll();
    if (m_messenger)
        m_messenger->CloseAll();
}

void ProgramFrameParts::SetMessagesOnTop(bool onTop)
{
    if (m_messenger)
        m_messenger->SetTopMost(onTop);
}

void ProgramFrameParts::ShowHeldMessages()
{
    if (m_messenger)
        m_messenger->Manager().ShowHeldMessages();
}

bool ProgramFrameParts::HitTestDropTarget(int screenX, int screenY)
{
    // Who Can See Me is asked first and wins where both targets lie under the point. The flag is
    // rewritten at each hit test, so moving off that window clears it again.
    m_dropOnWhoCanSeeMe = HitTestWhoCanSeeMe(screenX, screenY);
    if (m_dropOnWhoCanSeeMe)
        return true;
    return m_frameConferences && m_frameConferences->HitTestDropTarget(screenX, screenY);
}

bool ProgramFrameParts::DropPerson(CBuddyNode& person)
{
    // Reads the flag and clears it in one step, so one hit serves one drop. For example, after a
    // hit on Who Can See Me the first drop goes there, and a second drop without a new hit test
    // goes to the frame's conferences.
    if (std::exchange(m_dropOnWhoCanSeeMe, false))
        return DropOnWhoCanSeeMe(person.GetMemberName());
    // Without frame conferences the answer is true and nothing is done with the person.
    return !m_frameConferences || m_frameConferences->DropPerson(&person);
}

void ProgramFrameParts::Alert(const std::string& soundFile, int blinks)
{
    if (!soundFile.empty())
        PlayAlertSound(soundFile);
    // The sound needs no frame, but the blink does: with a file, 3 blinks and no frame, only the
    // sound is played.
    CMainFrame* frame = GetMainFrame();
    if (blinks > 0 && frame)
        frame->StartBlink(blinks);
}

// Each branch returns once its part has taken the command; a command whose part is missing falls
// through to the trace at the end. Profile with m_memberInfo null, for example, passes every
// branch and is traced as ignored.
void ProgramFrameParts::RunMemberCommand(MemberCommand command, const std::string& memberName)
{
    // Handled apart from the rest: memberName is not used, and the command ends here even without
    // frame conferences, so it leaves no trace line.
    if (command == MemberCommand::Conference) {
        // The person menus' Conference runs the frame's command on the marked people.
        if (m_frameConferences)
            m_frameConferences->StartConference();
        return;
    }
    // A profile opens the member's information; a room search hands the room to the chat client.
    if (command == MemberCommand::Profile && m_memberInfo) {
        m_memberInfo->LookUp(memberName, MemberInfoMode::Show);
        return;
    }
    if (command == MemberCommand::GoToRoom && m_memberInfo) {
        m_memberInfo->LookUp(memberName, MemberInfoMode::GoToRoom);
        return;
    }
    // More information is the member's web page.
    if (CMainFrame* frame = GetMainFrame(); frame && command == MemberCommand::MoreInfo) {
        frame->ShowMoreInfo(memberName);
        return;
    }
    // Only while the frame and its parts are gone (at the exit).
    static const char* const kNames[] = {"Conference", "Profile", "GoToRoom", "MoreInfo"};
    // The command's value is the index into kNames, so the names must stay in the order of the
    // MemberCommand enumerators, and a new enumerator needs a name here.
    win::trace::Write(std::string("kesto: ") + kNames[int(command)] + " " + memberName + " ignored: no frame");
}

bool ProgramPanelDialogs::AskAdd(CBuddyManager& manager, CBuddyPanel& panel, const std::string& memberName,
                                 AddResult& result)
{
    // Traced before the base class asks, so the member is recorded whatever the answer turns out
    // to be.
    win::trace::Write("kesto: add " + memberName);
    return KestoPanelDialogs::AskAdd(manager, panel, memberName, result);
}
