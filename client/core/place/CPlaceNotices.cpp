// The smaller events of the session: refusals and errors of the server, the server's services
// coming and going and their replies, texts and notices. Every box is posted.

#include "client/core/place/CPlace.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/ICommunityDialogs.h"
#include "client/core/neighbours/IMediaUi.h"
#include "client/core/neighbours/IMemberWindowsUi.h"
#include "client/core/neighbours/IPendingList.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/neighbours/IPlacesUi.h"
#include "client/core/neighbours/IStageInvitations.h"
#include "client/core/neighbours/IStatusPictureUi.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/LibraryCallback.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/place/SessionNumbers.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxMember.h"
#include "resources/ZxStringIds.h"

namespace {

// Turns library callbacks into boxes, window updates and calls to the automation owner. The
// handlers the library calls open a LibraryCallbackScope first. The service events share two
// fields: serviceAdded fills m_auditoriumService and m_transcriptService, serviceRemoved zeroes
// them, and serviceFailed compares against them to pick its text. A reply enters through
// serviceReplied, which picks the helper by service number and afterwards passes the reply on to
// the automation owner.
constexpr unsigned kGuestsNotAllowed = 575;
constexpr unsigned kSuperUserPrefix = 147;
constexpr unsigned kNotAuthorized = 156;
constexpr unsigned kAvatarBlocked = 217;
constexpr unsigned kAvatarAllowed = 216;
constexpr unsigned kInvitationPrefix = 327;
constexpr unsigned kInteractionReceived = 294;
constexpr unsigned kNoInteraction = 295;
constexpr unsigned kNoTranscript = 321;
constexpr unsigned kAuditoriumAdmin = 526;
constexpr uint16_t kUnknownServiceCode = 602;
constexpr uint16_t kTourNothingMore = 308;
constexpr uint16_t kTourGuestsRefused = 107;
constexpr uint16_t kNotAllowedCode = 4;
constexpr size_t kServerTextLimit = 1023;
// Flag bit 2 of a member: its avatar is blocked.
constexpr uint32_t kAvatarBlockedBit = 0x4;

} // namespace

void CPlace::tourFailed(uint16_t code)
{
    LibraryCallbackScope callback;
    App().StatusPicture().SetState(1);
    // The status picture is already back at state 1 here, so code 308 ends quietly and without a
    // box. Of the others, 107 gets the text about guests and the rest get the internal error text.
    if (code == kTourNothingMore)
        return;
    App().PostMessageBox(kStrTour, code == kTourGuestsRefused ? kGuestsNotAllowed : kInternalErrorText);
}

void CPlace::superUserFailed(uint16_t code)
{
    LibraryCallbackScope callback;
    App().PostMessageBox(kSuperUserPrefix, code == kNotAllowedCode ? kNotAuthorized : kNoBoxPrefix);
}

void CPlace::placesListed(uint32_t a, uint32_t b, bool c, const TmblList& list, uint32_t x, uint32_t y,
                          uint32_t z)
{
    LibraryCallbackScope callback;
    App().Automation().NotifyPlaceList(list);
    // The automation owner has had the list by now, whether or not a places manager is there to
    // show it.
    if (App().Places().PlacesManagerExists())
        App().Places().ShowPlacesList(a, b, c, list, x, y, z);
}

// A failure is offered to one taker after another, and the first that answers true ends the
// search: the media user interface, then a running voice call, and last the pending list, which
// reports whatever nobody claimed.
void CPlace::requestFailed(uint32_t number, uint16_t code)
{
    LibraryCallbackScope callback;
    CRarozedApp& app = App();
    if (app.Media().OnRequestDone(number, code))
        return;
    if (app.Media().VoiceCallRunning() && app.Media().VoiceCallTakesFailure(number, code))
        return;
    app.Pending().ReportError(number, code);
}

void CPlace::warned(const std::string& text)
{
    LibraryCallbackScope callback;
    // The step runs after this callback has returned, so it carries its own copy of the text
    // instead of the library's reference.
    App().PostUiStep([this, text] { App().Dialogs().RunWarningDialog(text); });
}

void CPlace::whisperBlocked(uint32_t /*value*/)
{
    LibraryCallbackScope callback;
    // The same highlight is set at sign-on by connected(), from the member's canWhisper flag;
    // these two events keep it current during the session.
    App().ChatView().SetOwnHighlight(true);
}

void CPlace::whisperUnblocked()
{
    LibraryCallbackScope callback;
    App().ChatView().SetOwnHighlight(false);
}

void CPlace::avatarBlocked(uint32_t /*value*/)
{
    LibraryCallbackScope callback;
    App().PostInfoBox(kNoBoxPrefix, kAvatarBlocked, 0);
}

void CPlace::avatarUnblocked()
{
    LibraryCallbackScope callback;
    App().PostInfoBox(kNoBoxPrefix, kAvatarAllowed, 0);
}

void CPlace::pictureReceived(uint32_t memberId, const TmblBuffer* data)
{
    LibraryCallbackScope callback;
    IMemberWindowsUi& members = App().MemberWindows();
    // A picture is dropped when no identity window is open for the member, or when the buffer is
    // null or empty. The null test has to come before length().
    if (members.HasIdentityWindow(memberId) && data && data->length() > 0)
        members.SetIdentityPicture(memberId, *data);
}

void CPlace::elementDescribed(uint32_t a, const ZxElementData& data, bool /*forPlace*/, uint16_t /*c*/,
                              uint32_t /*d*/)
{
    LibraryCallbackScope callback;
    App().People().ForwardDescription(a, data);
}

// Only an auditorium keeps the service ids, and the first one stays: a second service with the
// same number does not replace it while the field is not 0.
void CPlace::serviceAdded(const ZxServiceRecord& record)
{
    LibraryCallbackScope callback;
    bool auditorium = IsAuditoriumPlace(this);
    if (record.number == kEventService) {
        if (auditorium && m_auditoriumService == 0)
            m_auditoriumService = record.id;
        // This does not depend on the place being an auditorium, nor on the id having been kept.
        // connected() sends the same message for a service that is already listed at sign-on.
        if (myself() && IsAuditoriumStaff(myself()->type()))
            sendToService(0, record.id, kStaffArrivedKind, std::string(), TmblBuffer());
    } else if (record.number == kTranscriptService) {
        if (auditorium && m_transcriptService == 0)
            m_transcriptService = record.id;
    }
}

void CPlace::serviceRemoved(const ZxServiceRecord& record)
{
    LibraryCallbackScope callback;
    CRarozedApp& app = App();
    // The id must match as well as the number, so the removal of another service of the same kind
    // leaves the kept one and its dialogs alone.
    if (record.number == kEventService && record.id == m_auditoriumService) {
        m_auditoriumService = 0;
        app.Auditorium().DestroyParticipateDialog();
        app.Auditorium().ClearEventQuestion();
        if (app.Browser().FrameExists())
            app.Browser().UpdateParticipateButton();
    } else if (record.number == kTranscriptService && record.id == m_transcriptService) {
        m_transcriptService = 0;
    }
}

void CPlace::serviceRequested(uint32_t service, const ZxMemberRef& sender, uint16_t kind,
                              const std::string& text, const TmblBuffer& data)
{
    LibraryCallbackScope callback;
    App().Automation().OnServiceRequest(service, sender.id, sender.name, kind, text, data);
}

void CPlace::serviceReplied(uint32_t service, const ZxServiceRecord& record, uint16_t kind,
                            const std::string& text, const TmblBuffer& data)
{
    LibraryCallbackScope callback;
    switch (record.number) {
    case kAuthenticationService:
        AuthenticateServer(text);
        break;
    case kEventService:
        EventServiceReply(record.id, kind, text, data);
        break;
    case kTranscriptService:
        TranscriptServiceReply(record.id, kind, text);
        break;
    case kFaceService:
        // Other kinds of face reply change nothing here, but still reach the automation owner
        // below.
        if (kind == 0)
            FaceServiceReply(data);
        break;
    default:
        break;
    }
    // Runs after the switch for each reply, also for service numbers the switch does not know.
    App().Automation().SendFromService(service, record.id, kind, text, data, record);
}

// Kinds 1 and 20 to 23 count only in an auditorium; 24 and 25 act in whatever place the user is.
// Unknown kinds are ignored.
void CPlace::EventServiceReply(uint32_t serviceId, uint16_t kind, const std::string& text,
                               const TmblBuffer& data)
{
    CRarozedApp& app = App();
    bool auditorium = IsAuditoriumPlace(this);
    switch (kind) {
    case 1:
        if (auditorium)
            NotifyFromService(serviceId, text, 2);
        break;
    case 20:
        if (auditorium) {
            // Leading spaces are skipped and one character is read: " 3" gives start 1, digit '3'
            // and the name of type 3. An empty or blank text gives '\0', which fails the range
            // test and leaves the label empty.
            size_t start = text.find_first_not_of(' ');
            char digit = start == std::string::npos ? '\0' : text[start];
            // An option the open question does not have (or no open question) names nothing,
            // and a box without its name would tell the member nothing.
            std::string label = digit >= '1' && digit <= '6'
                                    ? app.Auditorium().InteractionTypeName(digit - '0')
                                    : std::string();
            if (!label.empty())
                app.PostInfoBox(kNoBoxPrefix, kInteractionReceived, 0, label);
        }
        break;
    case 21:
        if (auditorium)
            app.PostInfoBox(kNoBoxPrefix, kNoInteraction, 0);
        break;
    case 22:
        if (auditorium) {
            app.Auditorium().OnEventQuestion(text);
            // The question goes two ways: to the auditorium's own user interface and, as subtype
            // 25, to the automation owner.
            NotifyFromService(serviceId, text, 25);
        }
        break;
    case 23:
        if (auditorium && app.Auditorium().WelcomeDialogOpen())
            app.Auditorium().SetWelcomeEvent(data);
        break;
    case 24:
        app.m_eventManagementUrl = text;
        break;
    case 25: {
        // The text is split at its first comma, so "a,b,c" gives "a" and the place name "b,c".
        // Without a comma the whole text is the first part and the place name is empty.
        size_t comma = text.find(',');
        std::string first = text.substr(0, comma);
        std::string placeName = comma == std::string::npos ? std::string() : text.substr(comma + 1);
        // The invitation is dropped only when it names this place and the user is already in its
        // room. Someone who is in the place but outside the room still gets it.
        if (!(placeName == name() && MyselfInRoom()))
            app.Invitations().OpenInvitation(first, placeName);
        break;
    }
    default:
        break;
    }
}

// Unlike the event service's replies, these are not limited to auditoriums, and an unknown kind
// shows the internal error box.
void CPlace::TranscriptServiceReply(uint32_t serviceId, uint16_t kind, const std::string& text)
{
    CRarozedApp& app = App();
    switch (kind) {
    case 20:
        app.ChatView().ShowPlaceText(text, serviceId);
        break;
    case 21:
        NotifyFromService(serviceId, text, 27);
        break;
    case 53:
        app.PostMessageBox(kNoBoxPrefix, kNoTranscript);
        break;
    default:
        app.PostMessageBox(kNoBoxPrefix, kInternalErrorText);
        break;
    }
}

void CPlace::FaceServiceReply(const TmblBuffer& data)
{
    CRarozedApp& app = App();
    ZxMember* me = myself();
    if (!me || !app.Elements().SetFacePicture(data))
        return;
    // SetFacePicture has already accepted the picture. While the avatar is blocked, the window is
    // not refreshed and the automation owner is not told.
    if (!(me->flags().bits() & kAvatarBlockedBit)) {
        app.Elements().RefreshWindow(me);
        app.Automation().NotifyPresenceFace(me);
    }
}

// Hands a service's text to the automation owner as if it were a line sent directly to the user:
// the sender is the service's id, with a fixed name from the string resources, and the subtype in
// the block tells the receiver what the text is.
void CPlace::NotifyFromService(uint32_t serviceId, const std::string& text, uint8_t subtype)
{
    CMsgBlock block(4, subtype, 0, nullptr);
    App().Automation().NotifySend(serviceId, CRarozedApp::LoadString(kAuditoriumAdmin), text, block,
                                  kDirectTarget, 0);
}

void CPlace::serviceFailed(uint32_t /*a*/, uint32_t service, uint16_t code)
{
    LibraryCallbackScope callback;
    // The test for 0 matters because 0 also means "no service known" in both fields: a failure for
    // service 0 would otherwise match an empty m_auditoriumService and show the wrong box.
    if (code != kUnknownServiceCode || service == 0)
        return;
    if (service == m_auditoriumService)
        App().PostInfoBox(kNoBoxPrefix, kStrAuditoriumInactive, 0);
    else if (service == m_transcriptService)
        App().PostInfoBox(kNoBoxPrefix, kStrTranscriptUnavailable, 0);
}

void CPlace::serverText(const std::string& text)
{
    LibraryCallbackScope callback;
    // Longer texts are cut to their first 1023 characters; shorter ones, the empty one included,
    // pass whole.
    App().PostMessageText(0, text.substr(0, kServerTextLimit));
}

void CPlace::operationFailed(uint16_t /*a*/, uint32_t /*b*/, const ZxMemberKey& /*key*/, uint32_t code)
{
    LibraryCallbackScope callback;
    // Code 0 reports no error, so it shows nothing. Code 4 gets its own text and the others the
    // internal error text.
    if (code == 0)
        return;
    App().PostMessageBox(kInvitationPrefix, code == kNotAllowedCode ? kStrNotAHost : kInternalErrorText);
}

bool CPlace::MyselfInRoom() const
{
    // Before there is a local member the answer is false, so EventServiceReply then opens the
    // invitation.
    ZxMember* me = myself();
    return me && me->isWithin(list0());
}
