#pragma once
// zxmember's game mode: steps a test writes on its standard input, one a line, carried out in
// order on the member's session. The member knows no game; the test writes the bytes.
//
//   join GROUP SEAT         move into the game table GROUP at seat SEAT
//   send TARGET KIND HEX    say the bytes HEX (hex pairs) with line kind KIND to TARGET, the
//                           table's group or a member
//   wait SENDER HEX         hold the later steps until a line from the member SENDER whose bytes
//                           begin with HEX has come (at once when one came already)
//   leave                   back to the room
//
// Every line said to the table or to the member is reported as
// "game line from SENDER kind KIND to TARGET HEX", a wait that is met as "game waited SENDER HEX",
// and a step that cannot be carried out as "game step refused: STEP".

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class ZxClnPlc;

namespace zxmember {

class GameSteps
{
public:
    using Report = std::function<void(const std::string& line)>;

    GameSteps(ZxClnPlc& place, Report report);

    void step(const std::string& line);
    // A line said to the table or to the member.
    void heard(uint32_t senderId, uint32_t targetId, uint16_t kind, const std::string& data);

private:
    // Runs the queued steps until a wait holds them.
    void run();
    // False while the step waits.
    bool carryOut(const std::string& line);
    bool heardAlready(uint32_t senderId, const std::string& prefix) const;

    ZxClnPlc& m_place;
    Report m_report;
    std::deque<std::string> m_steps;
    std::vector<std::pair<uint32_t, std::string>> m_heard;
};

} // namespace zxmember
