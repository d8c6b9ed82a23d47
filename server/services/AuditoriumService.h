#pragma once
// The auditorium's service (number 321) as the model plays it in auditorium places: it keeps the
// texts members send it with their kinds (ADD 1, VOTE 3, ANSWER 4, and the client's own notes to
// it), confirms a contribution (ADD) with reply 20 naming the option it came as, and says nothing
// else of its own accord; a test makes it answer (replies 20 to 23).

#include <cstdint>
#include <string>

namespace zxserver {

struct AuditoriumService
{
    static constexpr uint16_t kNumber = 321;
    // Kinds of the texts a member sends it.
    static constexpr uint16_t kAdd = 1, kVote = 3, kAnswer = 4;
    // Kinds of its replies: contribution received, no contribution, the event question, the
    // welcome picture.
    static constexpr uint16_t kReceived = 20, kNothingReceived = 21, kEventQuestion = 22,
                              kWelcomePicture = 23;
};

// One text a member sent the auditorium's service.
struct AuditoriumText
{
    std::string member; // the name the sending client signed on with
    std::string place;  // the place it stood in
    uint16_t kind = 0;
    std::string text;
};

} // namespace zxserver
