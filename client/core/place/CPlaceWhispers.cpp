// Whispers (private text, profile and identity exchange, the auditorium staff's control
// messages, in-place file data, voice calls and file offers), the answers to the client's
// numbered requests, and broadcasts.

#include "client/core/place/CPlace.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/neighbours/IChatAllowance.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/IFileNameSanitiser.h"
#include "client/core/neighbours/ILocateDialog.h"
#include "client/core/neighbours/IMediaUi.h"
#include "client/core/neighbours/IMemberWindowsUi.h"
#include "client/core/neighbours/IPendingList.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/neighbours/IStageInvitations.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/LibraryCallback.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/place/SessionNumbers.h"
#include "client/core/signals/FileOffer.h"
#include "client/core/signals/SignalAddress.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "platform/base/Clock.h"
#include "platform/controls/FileDialogs.h"
#include "resources/ZxStringIds.h"

#include <array>

namespace {

enum BlockType : uint8_t
{
    kPrivateText0 = 0,
    kPrivateText1 = 1,
    kProfileRequest = 2,
    kIdentityData = 3,
    kControl = 4,
    kInPlaceFileData = 6,
    kVoiceCall = 7,
    kFileOffer = 8,
};

constexpr uint8_t kTransferOfferPacket = 0;
constexpr uint16_t kServiceTextKind = 1;
constexpr uint16_t kHostMemberKeyValue = 330;
constexpr uint8_t kRequestAnswerSubtype = 26;
constexpr unsigned kIdNotFound = 525;
// The fields the media neighbour gets of an offer: address, name, size.
constexpr size_t kOfferNameField = 1;
// The save question's filter: one pair, ended by an empty entry.
constexpr char kAllFilesFilter[] = "All Files (*.*)\0*.*\0";

uint8_t BlockByte(const TmblBuffer& data, uint32_t index)
{
    return data.length() > index ? data.data()[index] : 0;
}

// The number at the head of a broadcast's third block (big-endian, as the wire); 0 when the
// block is too short.
uint32_t ReadBroadcastNumber(const TmblBuffer& block)
{
    TmblNdrStream stream(block.length(), block.data());
    uint32_t number = 0;
    return stream.readU32(number, /*network=*/true) ? number : 0;
}

} // namespace

void CPlace::whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                       const std::string& second)
{
    LibraryCallbackScope callback;
    CRarozedApp& app = App();
    uint8_t type = BlockByte(data, 0);
    app.AddDebugLine("void CPlace::whispered(); From: " + sender.name +
                                "; Type: " + std::to_string(type) + "; String: " + text +
                                "; Data Length: " + std::to_string(data.length()));
    uint64_t now = win::GetTickCount64();
    if (type == kControl && !m_floodTimers.control.Pass(now))
        return;
    std::string display = app.ShowsNames() ? second : sender.name;
    IMemberWindowsUi& members = app.MemberWindows();
    // What the server attests of a signal's sender is what its signals are checked against, now
    // and by a running call or transfer; without it, the member's record.
    if (type == kVoiceCall || type == kFileOffer) {
        if (std::string attested = signals::AddressText(sender.address); !attested.empty())
            m_attestedAddresses[sender.id] = attested;
        else
            m_attestedAddresses.erase(sender.id);
    }
    switch (type) {
    case kPrivateText0:
    case kPrivateText1:
        if (members.IsIgnored(sender.id, sender.name))
            return;
        PrivateText(sender, text, data, display);
        return;
    case kProfileRequest:
        ProfileRequest(sender);
        return;
    case kIdentityData:
        if (members.HasIdentityWindow(sender.id))
            members.GiveIdentityData(sender.id, data);
        return;
    case kControl:
        ControlWhisper(sender, text, data, second);
        return;
    case kInPlaceFileData:
        if (members.IsIgnored(sender.id, sender.name))
            return;
        // Only the offer that opens a transfer is guarded: the packets that follow it neither
        // meet the timer nor set it.
        if (BlockByte(data, 2) == kTransferOfferPacket && !m_floodTimers.peer.Pass(now))
            return;
        app.Media().OnWhisperData(sender.id, display, data);
        return;
    case kVoiceCall:
        if (app.GetSettings().IgnoreAllCalls || members.IsIgnored(sender.id, sender.name))
            return;
        VoiceCall(sender, text, data, display, now);
        return;
    case kFileOffer:
        if (members.IsIgnored(sender.id, sender.name))
            return;
        FileOffer(sender, text, data, display, now);
        return;
    default:
        return;
    }
}

void CPlace::PrivateText(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                         const std::string& display)
{
    CAppSettings& settings = App().GetSettings();
    bool awayInAuditorium = IsAuditoriumPlace(this) && MyselfInRoom();
    if (!settings.IgnoreAllIMs && !awayInAuditorium) {
        DeliverPrivateText(sender, text, data, display);
        return;
    }
    if (settings.AwayMsg.empty() || !m_floodTimers.away.Pass(win::GetTickCount64()))
        return;
    whisper(sender.id, settings.AwayMsg, TmblBuffer());
    if (settings.ShowImsWhenAway)
        DeliverPrivateText(sender, text, data, display);
}

void CPlace::DeliverPrivateText(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                                const std::string& display)
{
    App().Pending().OnPrivateMessage(sender.id, sender.name, text, data, display);
    App().Automation().NotifySay(sender.id, display, text, data, kDirectTarget);
}

void CPlace::ProfileRequest(const ZxMemberRef& sender)
{
    CAppSettings& settings = App().GetSettings();
    std::unique_ptr<CMsgBlock> block =
        MakeProfileBlock(settings.Gender, settings.Hobbies, settings.Occupation, settings.PersQuote);
    if (block && m_floodTimers.profile.Pass(win::GetTickCount64()))
        whisper(sender.id, std::string(), *block);
}

std::string CPlace::PeerAddress(uint32_t memberId)
{
    if (auto attested = m_attestedAddresses.find(memberId); attested != m_attestedAddresses.end())
        return attested->second;
    auto* member = dynamic_cast<ZxMember*>(findIndexed(memberId));
    return member && member->memberInfo() ? signals::AddressText(member->memberInfo()->address()) : std::string();
}

void CPlace::VoiceCall(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                       const std::string& display, uint64_t now)
{
    IMediaUi& media = App().Media();
    // The running call's own set-up is not guarded: the partner's fallback address or failure
    // notice may follow the accepted offer within the second, and dropping it would leave the
    // dialog connecting for ever. The dialog asks nothing and acts on its partner at most twice.
    if (media.VoiceCallRunning()) {
        m_floodTimers.peer.Take(now);
        media.GiveToVoiceCall(sender.id, display, data, text);
        return;
    }
    if (!m_floodTimers.peer.Allows(now))
        return;
    // A call offer names where the caller listens: the caller's own plain address, or nothing.
    if (!signals::IsAcceptableSignalAddress(text, PeerAddress(sender.id)))
        return;
    // The question is modal: it waits for the chat window. A declined call leaves the timer.
    uint32_t senderId = sender.id;
    App().PostUiStep([this, senderId, display, text, now] {
        IMediaUi& media = App().Media();
        if (!media.RunIncomingCallDialog(display))
            return;
        m_floodTimers.peer.Take(now);
        media.StartVoiceCall(senderId, display, text);
    });
}

void CPlace::FileOffer(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                       const std::string& display, uint64_t now)
{
    IMediaUi& media = App().Media();
    // Not guarded, as a running call's signals.
    if (media.FileSessionRunning()) {
        m_floodTimers.peer.Take(now);
        media.GiveToFileSession(sender.id, display, text, data);
        return;
    }
    if (!m_floodTimers.peer.Allows(now))
        return;
    // A malformed offer is dropped and leaves the timer.
    std::optional<signals::FileOffer> offer = signals::ParseFileOffer(text, PeerAddress(sender.id));
    if (!offer)
        return;
    std::vector<std::string> fields = {offer->address, offer->name, std::to_string(offer->size)};
    uint32_t senderId = sender.id;
    App().PostUiStep([this, senderId, display, fields, now] {
        if (!App().Media().RunReceiveFileDialog(display, fields))
            return;
        AcceptFileOffer(senderId, display, fields, now);
    });
}

void CPlace::AcceptFileOffer(uint32_t senderId, const std::string& display,
                             const std::vector<std::string>& fields, uint64_t now)
{
    CRarozedApp& app = App();
    // The remote name is made safe by the one rule of file transfer before it is proposed.
    std::string proposed = app.Neighbours().sanitiser->SafeFileName(fields[kOfferNameField]);
    std::array<char, 1024> path{};
    proposed.copy(path.data(), path.size() - 1);
    std::string folder =
        app.m_downloadFolder.empty() ? app.GetSettings().programFolder : app.m_downloadFolder;
    win::OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = app.ChatView().GetChatWindow();
    ofn.lpstrFilter = kAllFilesFilter;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = static_cast<win::DWORD>(path.size());
    ofn.lpstrInitialDir = folder.c_str();
    ofn.Flags = win::OFN_OVERWRITEPROMPT;
    bool setHere = !app.IsModal();
    if (setHere)
        app.SetModalState(1);
    bool chosen = win::GetSaveFileName(&ofn) != 0;
    if (setHere)
        app.SetModalState(0);
    if (!chosen)
        return;
    m_floodTimers.peer.Take(now);
    app.Media().StartFileReceiver(senderId, display, fields, path.data());
}

void CPlace::ControlWhisper(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                            const std::string& second)
{
    CRarozedApp& app = App();
    uint8_t subtype = BlockByte(data, 1);
    ZxMember* me = myself();
    uint32_t myId = me ? me->id() : 0;
    bool staff = IsAuditoriumStaff(sender.type);
    bool staffSelf = staff && sender.id == myId;
    switch (subtype) {
    case 11:
    case 21:
    case 22:
    case 23:
        // The whisper's own block goes with the text; no staff test.
        app.Automation().NotifySend(sender.id, sender.name, text, data, kDirectTarget, 0);
        return;
    case 20:
        // An audience member given the right to speak: no staff test on the sender; the local
        // member must be the event's host or stage staff, and the host must have let the
        // sender speak. The name is the sender's as the server knows it.
        if (me && IsAuditoriumStaff(me->type()) && MyselfInRoom() &&
            app.Neighbours().allowance->IsAllowedToChat(sender.id, sender.name))
            say(kZxChatLineKind, sender.name + " says: " + text, TmblBuffer());
        return;
    default:
        break;
    }
    if (!staff)
        return;
    bool needsSelf =
        subtype == 1 || subtype == 2 || subtype == 10 || subtype == 12 || subtype == 13 || subtype == 14;
    if (needsSelf && !staffSelf)
        return;
    switch (subtype) {
    case 1:
        if (m_auditoriumService)
            HandOver(sender, app.Auditorium().GetEventQuestion(), 25);
        else
            HandOver(sender, "0", 24);
        return;
    case 2:
        if (m_auditoriumService)
            sendToService(0, m_auditoriumService, kServiceTextKind, text, TmblBuffer());
        else
            HandOver(sender, "0", 24);
        return;
    case 3:
        if (!(text == name() && MyselfInRoom()))
            app.Invitations().OpenInvitation(text, second);
        return;
    case 4:
        app.Elements().SetSpeaker(BlockByte(data, 2), BlockByte(data, 3));
        return;
    case 5:
        app.Elements().SetSpeaker(0, 0);
        return;
    case 7:
        app.Auditorium().AddInteractionItem(sender.id, text);
        return;
    case 8:
        if (IsAuditoriumPlace(this))
            say(kZxChatLineKind, text, TmblBuffer());
        return;
    case 9:
        if (staffSelf)
            HandOver(sender, std::to_string(m_auditoriumService), 24);
        else
            app.PostInfoBox(kNoBoxPrefix, kStrNotAHost, 0);
        return;
    case 10:
        if (!text.empty()) {
            uint32_t number = SendRequest(text, 0, 1, 0);
            HandOver(sender, text + " " + std::to_string(number), 28);
        }
        return;
    case 12:
        if (m_transcriptService)
            sendToService(0, m_transcriptService, kServiceTextKind, name(), TmblBuffer());
        else
            app.PostInfoBox(kNoBoxPrefix, kStrTranscriptUnavailable, 0);
        return;
    case 13:
        if (IsAuditoriumPlace(this) && me)
            placeOp28(0, me->id(), ZxMemberKey(std::to_string(kHostMemberKeyValue), 1, /*normalise=*/false));
        return;
    case 14: {
        ZxAttribute command;
        command.key = kSlideShowAttribute;
        command.kind = ZxAttribute::Text;
        command.text = text;
        list0()->setAttribute(command);
        return;
    }
    default:
        return;
    }
}

void CPlace::HandOver(const ZxMemberRef& sender, const std::string& text, uint8_t subtype)
{
    CMsgBlock block(kControl, subtype, 0, nullptr);
    App().Automation().NotifySend(sender.id, sender.name, text, block, kDirectTarget, 0);
}

void CPlace::requestAnswered(uint32_t number, const std::string& text, const TmblList& list)
{
    LibraryCallbackScope callback;
    CRarozedApp& app = App();
    if (app.Pending().CompleteRequest(number, text, list))
        return;
    if (app.Locate().OfferSearchResult(number, list))
        return;
    if (app.OnLocateResult(text, list))
        return;
    // The in-place transfer looks at every answer; the chain goes on after it.
    app.Media().OnOffer(number, list);
    if (app.Invitations().OfferInviteeReply(number, text, list))
        return;
    if (app.IsEmbeddedBrowser() && app.ChatView().CompletePending(number, text, list))
        return;
    if (app.Browser().OfferUrlReply(number, text, list))
        return;
    std::string answer = std::to_string(number) + " " + text;
    TmblListIter first = list.first();
    if (!first.atEnd())
        answer += " " + std::to_string(static_cast<const ZxElementData*>(first.item())->id());
    else
        answer += CRarozedApp::LoadString(kIdNotFound);
    ZxMember* me = myself();
    CMsgBlock block(kControl, kRequestAnswerSubtype, 0, nullptr);
    app.Automation().NotifySend(me ? me->id() : 0, me ? me->name() : std::string(), answer, block,
                                kDirectTarget, 0);
}

void CPlace::broadcast(const ZxBroadcastData& data)
{
    LibraryCallbackScope callback;
    CRarozedApp& app = App();
    // A broadcast shows where its one placement bit says, or there and on the monitor; other
    // combinations show nowhere.
    constexpr uint16_t kWhatsHot = kZxBroadcastWhatsHot, kContent = kZxBroadcastContent,
                       kMonitor = kZxBroadcastMonitor;
    uint16_t kind = data.placement;
    uint32_t number = ReadBroadcastNumber(data.extraBlock);
    bool hasContent = data.data.length() > 8;
    if ((kind == kContent || kind == (kContent | kMonitor)) && hasContent)
        app.ChatView().ShowPromo(data, data.data);
    if ((kind == kWhatsHot || kind == (kWhatsHot | kMonitor)) && hasContent)
        app.ChatView().ShowBroadcast(data.pictureUrl, data.data, data.messageUrl, data.text, number,
                                 data.permanentTime());
    if ((kind == kMonitor || kind == (kWhatsHot | kMonitor) || kind == (kContent | kMonitor)) &&
        app.People().HasBroadcastBanner()) {
        IPeopleUi& banner = app.People();
        if (data.displayMode == 2)
            banner.SetBannerPermanent();
        banner.SetBannerDisplayTime(number, data.permanentTime());
        if (banner.BannerShowing())
            banner.SetBannerTexts(data.text, data.pictureUrl);
        else if (hasContent)
            banner.ShowReceivedBroadcast();
    }
}
