#include "client/room/members/MemberRefusals.h"

#include "lib/zx/ZxTypeWord.h"

namespace {

RefusalOutcome boxOnly(const std::string& message)
{
    RefusalOutcome out;
    out.box = true;
    out.message = message;
    return out;
}

} // namespace

RefusalOutcome MoveRefusal(uint32_t code, MoveTarget target, bool auditorium)
{
    RefusalOutcome out;
    switch (code) {
    case 107:
        return boxOnly("As a guest you are not allowed to enter the room.");
    case 301:
        return out;
    case 307:
        out.roomFull = true;
        out.advise = true;
        out.message = "Internal error";
        return out;
    case 308:
        return boxOnly(auditorium && target == MoveTarget::Room
                           ? "Can not enter the auditorium stage."
                           : "Sorry, no one is allowed to enter this room, but you can observe.");
    case 310:
        out = boxOnly("This seat is already occupied.");
        out.clearSeatMap = true;
        return out;
    case 311:
        return boxOnly("The auditorium is full.");
    default:
        break;
    }
    const char* word = "tour";
    const char* title = "Tour";
    if (target == MoveTarget::Row || target == MoveTarget::None) {
        word = "row";
        title = "&Row";
    } else if (target == MoveTarget::Game) {
        word = "game";
        title = "Game";
    }
    out.advise = true;
    out.box = true;
    out.prefix = std::string("Can not join ") + word;
    if (code == 302) {
        out.message = std::string(title) + " is full.";
        out.openSeatMap = target == MoveTarget::Row || target == MoveTarget::None;
    } else {
        out.message = "Internal error";
    }
    return out;
}

RefusalOutcome GroupRefusal(uint32_t code, uint32_t groupType)
{
    RefusalOutcome out;
    if (code == 402)
        return out;
    std::string word = "conversation";
    switch (code) {
    case 107:
        out.message = "Guests are not allowed to perform this operation in this community.";
        word = groupType == kZxPairGroup ? "one_on_one" : "Tour or Game";
        break;
    case 401:
        out.message = "Partner left.";
        break;
    case 403:
        out.message = "Partner is leading a  tour.";
        break;
    case 404:
        out.message = "You are leading the tour.";
        word = "tour";
        break;
    default:
        out.message = "Internal error";
        word = "group";
        break;
    }
    out.advise = true;
    out.box = true;
    out.prefix = "Unable to start " + word;
    return out;
}
