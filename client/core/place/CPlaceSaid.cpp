// Chat lines said to the place: the server check around each, the lines held while the server's
// proof is awaited (bounded), chat text with its balloon, gesture and transcript line, the
// auditorium's vote dialog, and the automation owner's copies.

#include "client/core/place/CPlace.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IChatWindowView.h"
#include "client/core/neighbours/IPlaceElements.h"
#include "client/core/place/ChatReceiveRoad.h"
#include "client/core/place/IChatReceiveSite.h"
#include "client/core/place/LibraryCallback.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/place/SessionNumbers.h"
#include "client/core/services/IChatLines.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Trace.h"

#include <string>
#include <utility>

namespace {

constexpr uint8_t kVoteSubtype = 6;
// What a server that never answers its proof can make the client hold.
constexpr size_t kMaxHeldLines = 200;
constexpr size_t kMaxHeldBytes = 1 << 20;

uint8_t ByteOfBlock(const TmblBuffer& data, uint32_t index)
{
    return data.length() > index ? data.data()[index] : 0;
}

// An auditorium's line as the place shows it: the balloon by the speaker's window in the chat
// window, and the line in the place's page.
class AuditoriumLine : public IChatReceiveSite
{
public:
    AuditoriumLine(CRarozedApp& app, uint32_t placeId, ZxMember& speaker)
        : m_app(app), m_placeId(placeId), m_speaker(speaker)
    {
    }

    bool GestureSounds() override { return m_app.GetSettings().GestureSounds; }
    std::optional<std::string> LoadGesture(const std::string& name) override
    {
        std::string file;
        if (!m_app.ChatView().FindGesture(name, file))
            return std::nullopt;
        return m_app.Elements().LoadGesture(m_app.GetSettings().GestureDirectory, file, name);
    }
    void AddBalloon(const std::string& text, const std::string& gesture) override
    {
        if (!m_app.Elements().IsWindowVisible(&m_speaker))
            return;
        const int lifetime = m_app.ChatView().GetBalloonLifetime(m_app.GetSettings().BalloonTime);
        m_app.ChatLines().AddBalloon(m_speaker, BalloonAnchor::ChatWindow, lifetime, text, gesture);
    }
    // To the place's page: no page is kept under a stage member's id, so the line would be lost.
    void ShowChatLine(const std::string& line) override
    {
        m_app.ChatLines().ShowChatLine(m_placeId, m_speaker, line);
    }

private:
    CRarozedApp& m_app;
    uint32_t m_placeId;
    ZxMember& m_speaker;
};

} // namespace

void CPlace::said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    LibraryCallbackScope callback;
    uint32_t speakerId = speaker ? speaker->id() : 0;
    std::string speakerName = speaker ? speaker->name() : std::string();
    if (m_awaitingProof) {
        HoldLine({speakerId, speakerName, kind, text, data});
        return;
    }
    CheckServer();
    HandleLine(speaker, speakerId, speakerName, kind, text, data);
    CheckServerQuiet();
}

void CPlace::HoldLine(HeldLine line)
{
    auto bytesOf = [](const HeldLine& held) {
        return held.speakerName.size() + held.text.size() + held.data.length();
    };
    m_heldBytes += bytesOf(line);
    m_heldLines.push_back(std::move(line));
    size_t dropped = 0;
    while (!m_heldLines.empty() && (m_heldLines.size() > kMaxHeldLines || m_heldBytes > kMaxHeldBytes)) {
        m_heldBytes -= bytesOf(m_heldLines.front());
        m_heldLines.pop_front();
        ++dropped;
    }
    if (dropped)
        win::trace::Write("CPlace: " + std::to_string(dropped) +
                          " held line(s) dropped: no more are kept while the server's proof is awaited");
}

void CPlace::HandleLine(ZxMember* speaker, uint32_t speakerId, const std::string& speakerName, uint16_t kind,
                        const std::string& text, const TmblBuffer& data)
{
    IAutomationOwner& automation = App().Automation();
    if (kind == kZxChatLineKind) {
        if (speaker)
            ShowChatText(speaker, text, data);
        automation.NotifySay(speakerId, speakerName, text, data, kPlaceTarget);
    } else if (kind == kZxDataLineKind) {
        automation.NotifySend(speakerId, speakerName, text, data, kPlaceTarget, 0);
    }
}

void CPlace::ShowChatText(ZxMember* speaker, const std::string& text, const TmblBuffer& data)
{
    CRarozedApp& app = App();
    if (!IsAuditoriumPlace(this)) {
        app.Elements().OnRoomChatLine(speaker, text, data);
        return;
    }
    if (ChatBlockType(data) == kChatControlBlock) {
        if (ByteOfBlock(data, 1) == kVoteSubtype && IsAuditoriumStaff(speaker->type()))
            app.Auditorium().ReplaceVoteDialog(text);
        return;
    }
    AuditoriumLine line(app, id(), *speaker);
    ChatReceiveRoad(line).Show(text, data);
}
