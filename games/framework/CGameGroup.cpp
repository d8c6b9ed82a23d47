/*
 * Stands between the host's calls and the context's game, and builds and takes apart the blocks in
 * which game messages travel. A block is the game id, the type, the payload and, in the checked
 * form, a checksum at the end. StartGame stores the membership and raises the active flag, without
 * which Receive and SendGameMessage do nothing. A block that arrives passes from Receive through
 * CheckTrailer to Route, which tests who leads the table before it calls the game.
 */
#include "games/framework/CGameGroup.h"

#include "games/framework/CGame.h"
#include "games/framework/CMessageChecksum.h"
#include "games/framework/GameMessages.h"
#include "games/framework/GameModuleContext.h"
#include "platform/base/Trace.h"
#include "platform/resources/Resources.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace gamemsg;

namespace {

uint32_t WordAt(const uint8_t* data)
{
    // Copied rather than read through a cast pointer, since a word inside a message need not be
    // aligned. The bytes are taken in the machine's own order.
    uint32_t value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

std::string CurrentString(unsigned id)
{
    const std::optional<std::string_view> text = win::LoadStringView(win::GetCurrentResourceModule(), id);
    return text ? std::string(*text) : std::string();
}

} // namespace

CGameGroup::CGameGroup(CGameModuleContext& context) : m_context(context) {}

CGame* CGameGroup::Game() const
{
    return m_context.Game();
}

GroupForm CGameGroup::Form() const
{
    const CGame* game = Game();
    return game ? game->Options().form : GroupForm::Plain;
}

void CGameGroup::StartGame(int32_t id, std::string_view, int32_t groupId, std::string_view, int32_t leaderId,
                           int16_t, int32_t seat)
{
    // A restart while a game runs ends that game first, so nothing of it is left.
    EndGame();
    // The membership is stored even when there is no game, but the group then stays inactive.
    m_membership.SetMyId(id);
    m_membership.SetGroupId(groupId);
    m_membership.SetLeaderId(leaderId);
    m_membership.SetSeat(seat);
    CGame* game = Game();
    if (!game)
        return;
    // A zero id in the options leaves m_gameId as SetGameId or an earlier table set it.
    if (game->Options().gameId)
        m_gameId = game->Options().gameId;
    m_corruptionShown = false;
    // Set before the game starts, because SendGameMessage drops whatever is sent while inactive,
    // including a first message sent from inside the game's StartGame.
    m_active = true;
    game->StartGame(this, id == leaderId);
}

void CGameGroup::EndGame()
{
    if (!m_active)
        return;
    // Cleared before the game is told, so a nested EndGame returns at once and messages sent while
    // the game ends are dropped.
    m_active = false;
    if (CGame* game = Game())
        game->EndGame();
}

void CGameGroup::JoinGroup(int32_t id, std::string_view, int32_t x, int32_t, int32_t groupId,
                           std::string_view)
{
    if (groupId != m_membership.GetGroupId())
        return;
    if (CGame* game = Game())
        game->MemberJoined(id, x);
}

void CGameGroup::LeaveGroup(int32_t id, std::string_view, int32_t groupId, std::string_view)
{
    if (groupId != m_membership.GetGroupId())
        return;
    // The leader's id goes first, then the leaver's; the two are equal when the leader has left.
    if (CGame* game = Game())
        game->MemberLeft(m_membership.GetLeaderId(), id);
}

void CGameGroup::EnumMembers(int32_t, int16_t, int32_t id, std::string_view, int16_t, int32_t x, int32_t)
{
    if (CGame* game = Game())
        game->OnMemberEnumerated(x, id);
}

void CGameGroup::SendFromService(int32_t id, int16_t, int32_t srvSendType, std::string_view,
                                 const uint8_t* data, uint32_t length, int32_t)
{
    if (CGame* game = Game())
        game->OnServiceAnswer(id, srvSendType, data, length);
}

void CGameGroup::Receive(int32_t id, std::string_view name, int16_t, int32_t, int16_t, std::string_view,
                         const uint8_t* data, uint32_t length)
{
    if (!m_active)
        return;
    CGame* game = Game();
    if (!game)
        return;
    const bool checked = Form() == GroupForm::Checked;
    // The size of a block with an empty payload. Refusing anything shorter keeps the word reads
    // inside the data and stops length - smallest from wrapping below zero.
    const uint32_t smallest = kHeaderSize + (checked ? kChecksumSize : 0);
    if (length < smallest) {
        win::OutputDebugString(kTooShortText);
        return;
    }
    // CheckTrailer gives no verdict back: a mismatch is shown to the player, and the message still
    // goes on to the id test and Route.
    if (checked)
        CheckTrailer(*game, data, length);
    if (WordAt(data) != m_gameId) {
        win::OutputDebugString(kWrongGameIdText);
        return;
    }
    // The game may leave the table from inside; the context keeps this group until the host's
    // call is over (CGameModuleContext::CallScope).
    Route(*game, id, name, WordAt(data + 4), data + kHeaderSize, length - smallest, length);
}

void CGameGroup::CheckTrailer(CGame& game, const uint8_t* data, uint32_t length)
{
    CMessageChecksum checksum;
    // The sum covers the header and payload but not the trailer itself, the same range
    // SendGameMessage sums.
    checksum.AddBytes(data, length - kChecksumSize);
    if (checksum.GetSum() == WordAt(data + length - kChecksumSize) || m_corruptionShown)
        return;
    // Set before the notice appears, so another bad message arriving meanwhile cannot bring up a
    // second one. StartGame clears it for the next table.
    m_corruptionShown = true;
    game.ShowNotice(CurrentString(kCorruptedMessageString));
}

// Requests are answered only where the local member leads, and dispatches and rejects are taken
// only from the leader. Those that fail the test are traced and dropped; types not handled here go
// to the game's OnGameMessage.
void CGameGroup::Route(CGame& game, int32_t senderId, std::string_view senderName, uint32_t type,
                       const uint8_t* payload, uint32_t payloadLength, uint32_t length)
{
    const GroupForm form = Form();
    switch (type) {
    case MSG_NEW_GAME_REQUEST:
        if (!m_membership.IsLeader())
            win::OutputDebugString(kNewGameRequestNotLeaderText);
        else
            game.NewGameRequest(senderId);
        return;
    case MSG_NEW_GAME_DISPATCH:
        if (!m_membership.IsFromLeader(senderId))
            win::OutputDebugString(kNewGameDispatchNotLeaderText);
        else
            game.NewGameDispatch(payload, payloadLength);
        return;
    case MSG_NEW_GAME_REJECT:
        if (!m_membership.IsFromLeader(senderId))
            win::OutputDebugString(kNewGameRejectNotLeaderText);
        else
            game.NewGameReject();
        return;
    case MSG_STATE_REQUEST: {
        if (!m_membership.IsLeader()) {
            win::OutputDebugString(kStateRequestNotLeaderText);
            return;
        }
        StateRequestInfo info;
        info.senderId = senderId;
        // A shorter payload leaves resumeValue at its default instead of reading past the block.
        if (form == GroupForm::Checked && payloadLength >= 4)
            info.resumeValue = WordAt(payload);
        if (form == GroupForm::FiveDice) {
            info.senderName = std::string(senderName);
            // Here length is the whole block, not the payload: a bare header gives 0, and a header
            // with even one byte after it gives 1.
            info.versionFlag = length > kHeaderSize ? 1 : 0;
        }
        game.StateRequest(info);
        return;
    }
    case MSG_STATE_DISPATCH:
        if (!m_membership.IsFromLeader(senderId))
            win::OutputDebugString(kStateDispatchNotLeaderText);
        else
            game.StateDispatch(payload, payloadLength);
        return;
    case MSG_SERVICE_TEXT:
        // In the other forms this type has no special meaning and reaches OnGameMessage like an
        // ordinary game message.
        if (form == GroupForm::Checked) {
            OnServiceText(game, senderId, payload, payloadLength);
            return;
        }
        break;
    default:
        break;
    }
    game.OnGameMessage(payload, payloadLength, type, senderId);
}

void CGameGroup::OnServiceText(CGame& game, int32_t senderId, const uint8_t* payload, uint32_t length)
{
    // Only the leader relays the service's texts, and L may not reach past the message.
    if (!m_membership.IsFromLeader(senderId) || length < 4)
        return;
    const uint32_t textLength = WordAt(payload);
    // The test before makes sure that length - 4 cannot wrap. With a payload of 10 bytes a text
    // length of 6 passes and 7 is dropped.
    if (textLength > length - 4)
        return;
    const char* text = reinterpret_cast<const char*>(payload + 4);
    // The text stops at its first zero or after textLength bytes, so the sender need not terminate
    // it.
    game.ShowText(std::string(text, strnlen(text, textLength)));
}

void CGameGroup::SendGameMessage(const uint8_t* payload, uint32_t length, uint32_t type, int32_t toId)
{
    if (!m_active)
        return;
    const bool checked = Form() == GroupForm::Checked;
    std::vector<uint8_t> block(kHeaderSize + length + (checked ? kChecksumSize : 0));
    std::memcpy(block.data(), &m_gameId, 4);
    std::memcpy(block.data() + 4, &type, 4);
    // An empty payload may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (length > 0)
        std::memcpy(block.data() + kHeaderSize, payload, length);
    if (checked) {
        CMessageChecksum checksum;
        // Summed only once the id, type and payload are in place, since the sum covers them all.
        checksum.AddBytes(block.data(), kHeaderSize + length);
        const uint32_t sum = checksum.GetSum();
        std::memcpy(block.data() + kHeaderSize + length, &sum, 4);
    }
    FireSend(toId, 0, {}, block.data(), uint32_t(block.size()));
}

GameTableDetails CGameGroup::GetGameDetails() const
{
    GameTableDetails details;
    details.name = CurrentString(kTableNameString);
    details.info = CurrentString(kInfoString);
    details.seatList = CurrentString(kSeatListString);
    details.canChangeSeat = CurrentString(kCanChangeSeatString);
    details.canSelectSeat = CurrentString(kCanSelectSeatString);
    // A missing or non-numeric string makes atoi give 0, so the limit then reads as 0.
    details.minParticipants = int16_t(std::atoi(CurrentString(kMinParticipantsString).c_str()));
    details.maxParticipants = int16_t(std::atoi(CurrentString(kMaxParticipantsString).c_str()));
    const std::span<const win::BYTE> picture =
        win::FindResourceBytes(win::GetCurrentResourceModule(), kTablePictureName, kPictureType);
    // Assigned with its size, so zero bytes inside the picture do not cut it short.
    details.avatar.assign(reinterpret_cast<const char*>(picture.data()), picture.size());
    return details;
}
