/*
 * Answers the page frame's questions from the application's current state and passes its orders on
 * to the place, the browser frames or the status picture. The place can be absent, so its pointer
 * is fetched again on every call and never kept here; without one the state queries answer false
 * or 0 and the orders to the place do nothing. The away and page-move marks live in the place, not
 * in this object, so a new place does not inherit them from here.
 */
#include "client/app/browsersites/ProgramSpyWndSite.h"

#include "client/app/browsersites/ProgramBrowserFrames.h"
#include "client/app/seating/ProgramStatusPicture.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/place/SessionNumbers.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "resources/ZxStringIds.h"

// Without a place (before start-up makes it, after exit) the page moves nobody.

bool ProgramSpyWndSite::IsAwayFromPage()
{
    const CPlace* place = m_app.GetPlace();
    return place && place->m_awayFromPage != 0;
}

void ProgramSpyWndSite::ClearAwayFromPage()
{
    if (CPlace* place = m_app.GetPlace())
        place->m_awayFromPage = 0;
}

bool ProgramSpyWndSite::IsFreeToMove()
{
    const CPlace* place = m_app.GetPlace();
    return place && place->IsAtHome();
}

bool ProgramSpyWndSite::IsOtherReplica()
{
    const CPlace* place = m_app.GetPlace();
    return place && place->ReplicaDiffers();
}

bool ProgramSpyWndSite::IsSignedOn()
{
    const CPlace* place = m_app.GetPlace();
    return place && place->signedOn();
}

bool ProgramSpyWndSite::IsAuditorium()
{
    // The place goes on untested, unlike in the queries around it, so IsAuditoriumPlace has to
    // accept null.
    return IsAuditoriumPlace(m_app.GetPlace());
}

bool ProgramSpyWndSite::PageMoveFlag()
{
    const CPlace* place = m_app.GetPlace();
    // The flag is the place's m_inRoom. SetPageMoveFlag sets it to 1, and nothing in this class
    // puts it back to 0.
    return place && place->m_inRoom != 0;
}

void ProgramSpyWndSite::SetPageMoveFlag()
{
    if (CPlace* place = m_app.GetPlace())
        place->m_inRoom = 1;
}

uint32_t ProgramSpyWndSite::LocalMemberType()
{
    const CPlace* place = m_app.GetPlace();
    const ZxMember* me = place ? place->myself() : nullptr;
    // The type is reduced by baseMemberType, so callers must compare it with base types and not
    // with the raw type(). A missing place and a place without a local member both give 0.
    return me ? baseMemberType(me->type()) : 0;
}

void ProgramSpyWndSite::SetStageBackground(const std::string& address)
{
    CPlace* place = m_app.GetPlace();
    // A place can exist without its list0, and then the address is dropped, not kept for later.
    if (!place || !place->list0())
        return;
    // The address travels as a text attribute under the locator key, so the kind must be set to
    // Text along with the text itself.
    ZxAttribute background;
    background.key = kLocatorAttribute;
    background.kind = ZxAttribute::Text;
    background.text = address;
    place->list0()->setAttribute(background);
}

void ProgramSpyWndSite::Navigate(const std::string& address)
{
    if (CPlace* place = m_app.GetPlace())
        place->navigate(address, std::string());
}

void ProgramSpyWndSite::OpenUrl(const std::string& address)
{
    if (CPlace* place = m_app.GetPlace())
        place->OpenUrl(address, 0, 1);
}

void ProgramSpyWndSite::SendUrl(const std::string& address, const std::string& title)
{
    // Sending needs a signed-on place, while Navigate and OpenUrl are content with any place.
    if (CPlace* place = m_app.GetPlace(); place && place->signedOn())
        place->sendUrl(address, title);
}

bool ProgramSpyWndSite::IsEventQuestionOpen()
{
    // There is no separate open flag: a question counts as open as long as its text is not empty.
    return !m_app.Auditorium().GetEventQuestion().empty();
}

void ProgramSpyWndSite::LayoutMemberWindows()
{
    m_app.RedrawAllWindows();
}

bool ProgramSpyWndSite::StageBackgroundOn()
{
    return m_app.GetSettings().stageBackground != 0;
}

void ProgramSpyWndSite::SetAdoptedMode(bool on)
{
    m_app.SetAdoptedMode(on);
}

CBrowserWnd* ProgramSpyWndSite::CreateBrowserFrame(int mode, CBrowserEvents* events, win::CWnd* parent)
{
    return m_frames.CreateBrowserFrame(mode, events, parent, true);
}

void ProgramSpyWndSite::AttachStatusPicture()
{
    m_statusPicture.HoldInPageFrame();
}

CaptionFacts ProgramSpyWndSite::GetCaptionFacts()
{
    CaptionFacts facts;
    facts.productName = CRarozedApp::LoadString(kStrProgramName);
    facts.privateRoomWord = CRarozedApp::LoadString(kStrPrivateRoom);
    // The community by the name the member chose it under (or the server gave), else by its
    // address.
    const std::string& title = m_app.GetSignOnTexts().serverTitle;
    facts.serverAddress = title.empty() ? m_app.GetServerHost() : title;
    // Without a place the replica, private room and sign-on facts keep the defaults of
    // CaptionFacts, while the product name and the community are filled in either way.
    if (const CPlace* place = m_app.GetPlace()) {
        facts.replicated = isReplicaPlaceType(place->type());
        facts.replica = place->replicaNumber();
        facts.privatePlace = isPrivatePlaceType(place->type());
        facts.privateRoomName = place->m_title;
        facts.signedOn = place->signedOn();
    }
    return facts;
}

void ProgramSpyWndSite::SetChatWindowTitle(const std::string& caption)
{
    m_app.ChatView().SetChatWindowTitle(caption);
}
