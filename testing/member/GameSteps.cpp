/*
 * Keeps a queue of text steps and works it off from the front whenever a step is added or a line
 * is heard. A step that has to wait stays at the front and blocks those behind it; a step that is
 * done or refused is removed. The lines heard are kept, so a wait can be met by a line that came
 * before it.
 */
#include "testing/member/GameSteps.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "server/wire/HexText.h"

#include <sstream>

namespace zxmember {

namespace {

// The library sends no move without a tag of its asker's.
constexpr uint16_t kTableMoveTag = 2;
// Where the member stands when it goes back to the room.
constexpr uint16_t kRoomMiddle = 5000;

} // namespace

GameSteps::GameSteps(ZxClnPlc& place, Report report) : m_place(place), m_report(std::move(report)) {}

void GameSteps::step(const std::string& line)
{
    m_steps.push_back(line);
    run();
}

void GameSteps::heard(uint32_t senderId, uint32_t targetId, uint16_t kind, const std::string& data)
{
    m_report("game line from " + std::to_string(senderId) + " kind " + std::to_string(kind) + " to " +
             std::to_string(targetId) + " " + zxserver::hexText(data));
    // Stored before the queue runs, since the wait at its front may be for this very line.
    m_heard.emplace_back(senderId, data);
    run();
}

void GameSteps::run()
{
    while (!m_steps.empty()) {
        if (!carryOut(m_steps.front()))
            return;
        m_steps.pop_front();
    }
}

bool GameSteps::heardAlready(uint32_t senderId, const std::string& prefix) const
{
    // Lines are not used up by a match, so one line can meet several waits, and an empty prefix
    // matches any line of the sender.
    for (const auto& [sender, data] : m_heard) {
        if (sender == senderId && data.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

bool GameSteps::carryOut(const std::string& line)
{
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    ZxMember* me = m_place.myself();
    if (verb == "join") {
        uint32_t group = 0;
        unsigned seat = 0;
        if (words >> group >> seat && me &&
            me->requestMove(group, ZxLocator::ofNumber(uint16_t(seat)), kTableMoveTag) == 0)
            return true;
    } else if (verb == "send") {
        uint32_t target = 0;
        unsigned kind = 0;
        std::string hex;
        // The target and kind are read first, then getline takes the rest of the line, blanks
        // included, as the hex text.
        std::getline(words >> target >> kind, hex);
        ZxElement* element = m_place.findById(target);
        const std::string bytes = zxserver::hexBytes(hex);
        if (element &&
            element->say(uint16_t(kind), "", TmblBuffer(uint32_t(bytes.size()), bytes.data(), true)) == 0)
            return true;
    } else if (verb == "wait") {
        uint32_t sender = 0;
        std::string hex;
        if (std::getline(words >> sender, hex)) {
            const std::string prefix = zxserver::hexBytes(hex);
            if (!heardAlready(sender, prefix))
                return false;
            m_report("game waited " + std::to_string(sender) + " " + zxserver::hexText(prefix));
            return true;
        }
    } else if (verb == "leave") {
        if (me && m_place.list0() &&
            me->requestMove(m_place.list0()->id(), ZxLocator::ofPair(kRoomMiddle, kRoomMiddle),
                            kTableMoveTag) == 0)
            return true;
    }
    // Malformed and refused steps of every verb end here, and returning true lets the queue go on
    // without them.
    m_report("game step refused: " + line);
    return true;
}

} // namespace zxmember
