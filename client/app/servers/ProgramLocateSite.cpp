/*
 * Gives the Locate dialog its access to the program: it sends searches, reads settings and the own
 * member, and carries out the plan for going to a found place. The place is fetched afresh for
 * each call and may be null, in which case questions get an empty or zero answer and actions are
 * skipped. Settings and strings do not depend on a place.
 */
#include "client/app/servers/ProgramLocateSite.h"

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/controls/MessageBox.h"

namespace {

// A move's tag as the client's own moves send it.
constexpr uint16_t kLocateMoveTag = 1;

} // namespace

uint32_t ProgramLocateSite::SendSearch(const std::string& text, bool caseSensitive, bool exactMatch)
{
    CPlace* place = m_app.GetPlace();
    // 0 when there is no place to send the search through; otherwise the value SendRequest
    // returns.
    return place ? place->SendRequest(text, caseSensitive ? 1 : 0, exactMatch ? 1 : 0, 0) : 0;
}

bool ProgramLocateSite::AskOkCancel(unsigned textId, unsigned captionId)
{
    const std::string text = CRarozedApp::LoadString(textId);
    const std::string caption = CRarozedApp::LoadString(captionId);
    // The box has no owner window, so MB_TASKMODAL is what keeps this thread's other top-level
    // windows disabled while it waits. Any result but OK counts as a refusal.
    return win::MessageBox(nullptr, text.c_str(), caption.c_str(), win::MB_OKCANCEL | win::MB_TASKMODAL) ==
           win::IDOK;
}

std::string ProgramLocateSite::LoadString(unsigned id)
{
    return CRarozedApp::LoadString(id);
}

bool ProgramLocateSite::UsesAvatarService()
{
    return m_app.GetSettings().UsesAvatarService();
}

bool ProgramLocateSite::SendsFiles()
{
    return m_app.GetSettings().OffersSendingFiles();
}

std::string ProgramLocateSite::OwnNickname()
{
    return m_app.GetSettings().nickname;
}

uint32_t ProgramLocateSite::OwnType()
{
    CPlace* place = m_app.GetPlace();
    // 0 both without a place and while the place has no own member.
    return place && place->myself() ? place->myself()->type() : 0;
}

std::string ProgramLocateSite::GetUserInfoName2(const ZxElementData& member)
{
    return m_app.GetUserInfoName2(member);
}

void ProgramLocateSite::OpenDescribedIdentity(const ZxElementData& member, bool ignored)
{
    m_members.OpenDescribedIdentity(member, ignored);
}

ZxClnPlc* ProgramLocateSite::Place()
{
    return m_app.GetPlace();
}

OwnPlace ProgramLocateSite::CurrentPlace()
{
    const CPlace* place = m_app.GetPlace();
    if (!place)
        return {};
    // The place's address as the server names it, as the search answers name places.
    return {place->name(), isPrivatePlaceType(place->type()), place->m_title};
}

// The plan's steps are tested independently, so one plan can ask for several. Their order matters:
// the replica and the row to join are stored on the place first, so that they are already set when
// a page is opened or a navigation begins.
void ProgramLocateSite::CarryOut(const GoToPlacePlan& plan)
{
    CPlace* place = m_app.GetPlace();
    if (!place)
        return;
    if (plan.setReplica)
        place->m_wantedReplica = ZxLocator::ofNumber(plan.replica);
    // A row of 0 means none and leaves the place's earlier m_rowToJoin untouched.
    if (plan.rowOnArrival)
        place->m_rowToJoin = plan.rowOnArrival;
    if (plan.open)
        place->OpenPlacePage(plan.target);
    // The field is both the switch and the row: 0 asks for no move. The move is made by the own
    // member, so it is skipped while there is none.
    if (plan.moveIntoRow && place->myself())
        place->myself()->requestMove(plan.moveIntoRow, ZxLocator(), kLocateMoveTag);
    if (plan.navigate)
        place->navigate(plan.target, std::string());
}

void ProgramLocateSite::ActivateMainWindow()
{
    m_app.ActivateMainWindow();
}
