/*
 * Serves both ends of a stage invitation by passing calls on to the application's current place,
 * the room elements and the status picture. The place is asked for anew in each call that needs it
 * and is not kept, so a change of place between two calls is picked up. With no place, a request
 * does nothing and a query answers with an empty string, false or 0.
 */
#include "client/app/events/ProgramStageInvitationSites.h"

#include "client/community/events/CInviteeSelectionDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/groups/RoomElements.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberKey.h"

namespace {

// The stage operations' first field.
constexpr uint16_t kStageRequest = 1;
// The search's fields after the name: any case, the exact name.
constexpr uint32_t kSearchB = 0, kSearchC = 1, kSearchD = 0;

} // namespace

void ProgramStageInvitationSites::SetStatusState(int state)
{
    m_app.StatusPicture().SetState(state);
}

std::string ProgramStageInvitationSites::PlaceName()
{
    CPlace* place = m_app.GetPlace();
    return place ? place->name() : std::string();
}

void ProgramStageInvitationSites::RequestMoveToDefaultPosition()
{
    // The move needs the local member as well as the place, since it is that member that is sent
    // to the default position.
    CPlace* place = m_app.GetPlace();
    if (place && place->myself())
        m_elements.RequestMove(place->myself(), m_elements.GetDefaultPosition());
}

void ProgramStageInvitationSites::SetEnterOnArrival()
{
    m_elements.MarkReturnToDefault();
}

void ProgramStageInvitationSites::Navigate(const std::string& address)
{
    if (CPlace* place = m_app.GetPlace())
        place->navigate(address, std::string());
}

bool ProgramStageInvitationSites::MayInviteToStage()
{
    // Three conditions must hold together: a local member exists, its type counts as auditorium
    // staff, and the place is an auditorium. With no place, me is null and the test stops before
    // the place is looked at.
    CPlace* place = m_app.GetPlace();
    const ZxMember* me = place ? place->myself() : nullptr;
    return me && IsAuditoriumStaff(me->type()) && IsAuditoriumPlace(place);
}

void ProgramStageInvitationSites::SendStageOperation(uint8_t operation, const std::string& name)
{
    // The operation is addressed to the id of list0, so without that container nothing can be
    // sent. A value that is neither the invite nor the uninvite operation falls through both
    // branches and sends nothing.
    CPlace* place = m_app.GetPlace();
    if (!place || !place->list0())
        return;
    ZxMemberKey key(name, CInviteeSelectionDlg::kNetwork, /*normalise=*/false);
    if (operation == CInviteeSelectionDlg::kInviteOperation)
        place->placeOp28(kStageRequest, place->list0()->id(), key);
    else if (operation == CInviteeSelectionDlg::kUninviteOperation)
        place->placeOp29(kStageRequest, place->list0()->id(), key);
}

uint32_t ProgramStageInvitationSites::SearchMember(const std::string& name)
{
    // The result is the number SendRequest gives, or 0 when there was no place to send through.
    CPlace* place = m_app.GetPlace();
    return place ? place->SendRequest(name, kSearchB, kSearchC, kSearchD) : 0;
}

void ProgramStageInvitationSites::Whisper(uint32_t memberId, const std::string& text, const CMsgBlock& block)
{
    if (CPlace* place = m_app.GetPlace())
        place->whisper(memberId, text, block);
}
