// The transcript separators of a place change, with the private room the member was in.

#include "client/room/input/PlaceSeparator.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kPublicPlace = 0x800;
constexpr uint32_t kPrivatePlace = 0x820;
const std::string kLeft = "You have now left Private Room : ";

std::string Describe(const PlaceSeparator::Step& step)
{
    return (step.kind == PlaceSeparator::Kind::Replace ? "replace '" : "plain '") + step.text + "'";
}

TEST(PlaceSeparatorTest, SeparatorsAlongAWalk)
{
    struct Step
    {
        const char* title;
        uint32_t placeType;
        const char* placeTitle;
        const char* separator;
    };
    // One page's walk: a public place, away, into a private room, away (named), into another
    // private room, straight into a public one, away.
    const Step walk[] = {
        {"Lobby", kPublicPlace, "Lobby", "replace 'Lobby'"},
        {"", kPublicPlace, "", "plain ''"},
        {"Den", kPrivatePlace, "Den", "replace 'Den'"},
        {"", kPublicPlace, "", "replace 'You have now left Private Room : Den'"},
        {"", kPublicPlace, "", "plain ''"},
        {"Attic", kPrivatePlace, "Attic", "replace 'Attic'"},
        {"Hall", kPublicPlace, "Hall", "replace 'Hall'"},
        {"", kPublicPlace, "", "plain ''"},
    };
    PlaceSeparator separator;
    for (const auto& s : walk)
        EXPECT_EQ(Describe(separator.OnPlaceChanged(s.title, s.placeType, s.placeTitle, kLeft)), s.separator)
            << s.title;
}

} // namespace
