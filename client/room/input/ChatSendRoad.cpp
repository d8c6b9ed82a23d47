/*
 * Takes typed text from the chat input to the place. OnChangeText serves each edit: it limits the
 * text and feeds the typing notice. OnSend trims and collapses the text, packs the gesture name
 * into a block, picks one branch by the member's flags, the page type and the place, and then
 * clears the page. The branches share the page type and target id kept here; the typing notice
 * holds its own copy of the target id, so both change through SetTargetId.
 */
#include "client/room/input/ChatSendRoad.h"

#include "client/core/place/AppendGestureName.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/services/IChatLines.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/core/services/IModalState.h"
#include "client/core/settings/Utf8Cut.h"
#include "client/room/balloons/BalloonLifetime.h"
#include "client/room/input/ChatPageTarget.h"
#include "client/room/input/IChatInputSite.h"
#include "client/room/tabs/CChatTabPage.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLineKinds.h"
#include "lib/zx/place/ZxMember.h"
#include "widgets/CollapseSpaces.h"

#include <memory>

namespace {

// Load masks of CGesture::Load: a barred line's own balloon plays the gesture; an instant message
// only needs to know the file is there.
constexpr int kBalloonLoadMask = 2;
constexpr int kCheckLoadMask = 0;
// The data block of a line for an auditorium's host.
constexpr uint8_t kAuditoriumBlockType = 4;
constexpr uint8_t kHostLineSubtype = 20;
// CAutomation::NotifySay's kind for private messages; the kind of a room or group line.
constexpr int kPrivateSayKind = 4;

// Compares with ASCII characters directly, so no byte of a multibyte UTF-8 character counts as
// blank.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The first member on the stage who runs the event.
uint32_t FirstStageHost(const ZxGroup& stage)
{
    for (TmblListIter it = stage.children().first(); !it.atEnd(); it.next()) {
        const auto* element = static_cast<const ZxElement*>(it.item());
        if (element->isMember() && IsAuditoriumStaff(element->type()))
            return element->id();
    }
    return 0;
}

} // namespace

std::string TrimChatText(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    // For "  hi " begin stops at 2 and end at 4, leaving "hi"; with blanks only, begin meets end
    // and the result is empty.
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

ChatSendRoad::ChatSendRoad(IChatInputSite& site, IChatInputControls& controls, IMessageBoxes& boxes,
                           IChatLines& lines, IModalState& modal, int pageType, uint32_t targetId)
    : m_site(site), m_controls(controls), m_boxes(boxes), m_lines(lines), m_modal(modal),
      m_pageType(pageType), m_targetId(targetId), m_typing(site, pageType, targetId)
{
}

void ChatSendRoad::SetTargetId(uint32_t targetId)
{
    // Both copies must change together, or typing would be announced to the old target while lines
    // go to the new one.
    m_targetId = targetId;
    m_typing.SetTargetId(targetId);
}

std::optional<std::string> ChatSendRoad::OnChangeText(const std::string& controlText)
{
    std::string text = TrimChatText(controlText);
    std::optional<std::string> writeBack;
    // Counts bytes after trimming: 505 bytes with 10 blanks at the ends pass as 495.
    if (text.size() > kChatTextLimit) {
        m_boxes.ShowInfoBox(0, kTooManyCharactersString, 0, static_cast<int>(kChatTextLimit));
        text = std::string(CutUtf8(text, kChatTextLimit));
        // Set only on this path, so blanks at the ends of a shorter text stay in the control while
        // the member types.
        writeBack = text;
    }
    m_typing.TextChanged(text.empty());
    return writeBack;
}

bool ChatSendRoad::AcceptGestureName(const std::string& gestureName)
{
    if (gestureName.size() <= kGestureNameLimit)
        return true;
    m_boxes.ShowMessageBox(0, kGestureNameTooLongString);
    return false;
}

void ChatSendRoad::OnSend(const std::string& controlText, const std::string& gestureName)
{
    // Returns before ClearPage, so the typed text and the gesture stay for a later send.
    if (m_modal.IsModal())
        return;
    std::string text = TrimChatText(controlText);
    // A gesture without text is still sent; only when both are missing does nothing happen.
    if (gestureName.empty() && text.empty())
        return;
    m_site.ResetIdleCount();
    text = CollapseSpaces(text);

    std::unique_ptr<CMsgBlock> textBlock = MakeTextBlock(gestureName);
    const CMsgBlock block = textBlock ? *textBlock : CMsgBlock();

    ZxClnPlc* place = m_site.Place();
    ZxMember* myself = place ? place->myself() : nullptr;
    // The order matters: a barred member must not reach the whispers below, and an auditorium line
    // must be caught before it is said to the whole room.
    if (myself) {
        // Request results are not looked at: the library reports refusals as place events.
        if (!myself->flags().canWhisper())
            ShowBarredLine(*myself, text, gestureName);
        else if (SendToAuditoriumHost(*place, *myself, text))
            ; // whispered to the host, or the member was told there is none
        else if (m_pageType == CChatTabPage::kImPage)
            SendInstantMessage(*place, *myself, text, gestureName, block);
        else if (ZxElement* target = ChatPageTarget(place, m_pageType, m_targetId))
            target->say(kZxChatLineKind, text, block);
    }
    ClearPage();
}

void ChatSendRoad::ShowBarredLine(ZxMember& myself, const std::string& text, const std::string& gestureName)
{
    bool loaded = false;
    const std::string suffix = GestureSuffix(gestureName, kBalloonLoadMask, loaded);
    if (m_site.IsOwnWindowVisible() && m_pageType != CChatTabPage::kImPage) {
        const BalloonAnchor anchor =
            m_site.IsInAuditoriumRow() ? BalloonAnchor::ChatWindow : BalloonAnchor::PlaceView;
        m_lines.AddBalloon(myself, anchor, GetBalloonLifetime(m_site.BalloonTime()), text,
                           loaded ? gestureName : std::string());
    }
    m_lines.ShowChatLine(m_targetId, myself, text + suffix);
}

bool ChatSendRoad::SendToAuditoriumHost(ZxClnPlc& place, ZxMember& myself, const std::string& text)
{
    ZxGroup* stage = place.list0();
    // The stage is checked for null before isWithin and FirstStageHost use it. Members on the
    // stage, and those who may not speak, fall through to the ordinary branches.
    if (m_pageType != CChatTabPage::kRoomPage || !IsAuditoriumPlace(&place) || !stage ||
        myself.isWithin(stage) || !m_site.MaySpeak())
        return false;
    uint32_t host = m_site.SpeakerHostId();
    if (!host)
        host = FirstStageHost(*stage);
    // Returns true though nothing was sent, which keeps OnSend from saying the line to the room
    // instead.
    if (!host) {
        m_boxes.PostInfoBox(0, kNoHostToSpeakToString, 0);
        return true;
    }
    // This block takes the place of the one OnSend built, so an armed gesture does not travel with
    // the line.
    place.whisper(host, text, CMsgBlock(kAuditoriumBlockType, kHostLineSubtype, 0, nullptr));
    return true;
}

void ChatSendRoad::SendInstantMessage(ZxClnPlc& place, ZxMember& myself, const std::string& text,
                                      const std::string& gestureName, const CMsgBlock& block)
{
    bool loaded = false;
    const std::string suffix = GestureSuffix(gestureName, kCheckLoadMask, loaded);
    place.whisper(m_targetId, text, block);
    m_site.NotifySay(myself.id(), myself.name(), text, block, kPrivateSayKind);
    m_lines.ShowChatLine(m_targetId, myself, text + suffix);
}

std::string ChatSendRoad::GestureSuffix(const std::string& gestureName, int loadMask, bool& loaded)
{
    loaded = false;
    if (gestureName.empty())
        return {};
    // A missing or unloadable file only leaves loaded false; the suffix is returned either way.
    if (std::optional<std::string> file = m_site.FindGesture(gestureName))
        loaded = m_site.LoadGesture(*file, gestureName, loadMask);
    return AppendGestureName(gestureName);
}

void ChatSendRoad::ClearPage()
{
    m_site.ClearGestureSelection();
    m_controls.DisarmGesture();
    m_controls.ClearText();
    // Withdraws the notice through SetTyping(0) even if no typing was announced.
    m_typing.Reset();
}
