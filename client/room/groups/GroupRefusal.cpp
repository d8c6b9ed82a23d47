/*
 * Turns the code of a refused move into the notice to show. RefusalFor picks the words by group
 * and target, then the message by code. Box fills both texts, and the caller does the showing.
 */
#include "client/room/groups/GroupRefusal.h"

namespace {

struct Words
{
    const char* lower;
    const char* upper;
};

Words GameWords(RefusalTarget target)
{
    switch (target) {
    case RefusalTarget::RoomContainer:
        return {"room", "Room"};
    case RefusalTarget::GameTable:
        return {"game", "Game"};
    default:
        return {"tour", "Tour"};
    }
}

// Replaces the first %s only; a format without one comes back unchanged, so Box can take fixed
// messages too.
std::string Fill(const std::string& format, const char* word)
{
    std::string out = format;
    if (size_t at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, word);
    return out;
}

GroupRefusal Box(const char* message, Words words)
{
    return {GroupRefusal::Action::Box, Fill("Can not join %s", words.lower), Fill(message, words.upper)};
}

} // namespace

GroupRefusal RefusalFor(uint32_t code, bool game, RefusalTarget target, bool stage)
{
    // A tour's boxes name no group except when it is full; a game table's name what it aimed at.
    const Words none{"", ""};
    const Words tour{"tour", "Tour"};
    Words words = game ? GameWords(target) : none;
    switch (code) {
    case 107:
        return Box("Guests are not allowed to perform this operation in this community.", words);
    case 301:
        return {};
    case 302:
        // A game table refused by another table gives "Can not join game" and "Game is full."; a
        // tour reads "Tour is full." whatever its target.
        return Box("%s is full.", game ? words : tour);
    case 307:
        if (!game)
            return {GroupRefusal::Action::RoomFull, "", ""};
        // For a game table 307 ends in the internal error box.
        break;
    case 308:
        return {GroupRefusal::Action::Box, "",
                stage ? "Can not enter the auditorium stage."
                      : "Sorry, no one is allowed to enter this room, but you can observe."};
    default:
        break;
    }
    return Box("Internal error", words);
}
