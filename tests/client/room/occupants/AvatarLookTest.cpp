// What the avatar windows show and how the name bubble calls them: the picture of each kind of
// window by the state of the element's own picture, the ignore test, the flips and face
// attributes and the settings; the activity indicator's pair.

#include "client/room/files/CPictureAttr.h"
#include "client/room/occupants/AvatarLook.h"
#include "client/room/occupants/AvatarOverlays.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "tools/roomassets/AssetPicture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using F = OwnPicture;

// A shared id of 0 means the element's own picture. Describe reads it the same way.
constexpr AvatarPicture Own(bool x = false, bool y = false)
{
    return {0, x, y};
}
constexpr AvatarPicture Shared(win::WORD id, bool x = false, bool y = false)
{
    return {id, x, y};
}

// Used only for the text of a failed expectation. A look without a picture returns early, before
// the optional is read. Own(true, false) reads "named, own picture mirrored".
std::string Describe(const AvatarLook& look)
{
    std::string text = look.namedIgnored ? "named ignored, " : "named, ";
    if (!look.picture)
        return text + "no picture";
    text += look.picture->shared ? "picture " + std::to_string(look.picture->shared) : "own picture";
    return text + (look.picture->mirrorX ? " mirrored" : "") + (look.picture->mirrorY ? " upside down" : "");
}

// The facts of a member are, in order, the state of its own picture, whether it is ignored, its
// flips (attribute 30) and its face (attribute 31).
struct MemberCase
{
    const char* what;
    MemberFacts member;
    bool autoLoad;
    std::optional<AvatarPicture> picture;
};

TEST(AvatarLookTest, AnotherMembersPictureAndName)
{
    // The first character of the flips mirrors the picture and the second turns it upside down.
    // Both must be present and only a capital Y counts: "Y" and "yy" turn nothing, and "YYN" is
    // read by its first two. Faces run from 480 to 483, and anything else gives the normal face.
    // 4294967776 is 2^32 + 480, so a reading cut to 32 bits would wrongly show the sad face.
    const MemberCase cases[] = {
        // Announced, not here: the stand-in the auto-load setting calls for, never turned.
        {"awaited", {F::NotFetched, false, "YY", "482"}, true, Shared(kPictureAwaited)},
        {"not fetched by itself", {F::NotFetched, false, "YY", "482"}, false, Shared(kPictureNotFetched)},
        {"ignored, not fetched", {F::NotFetched, true, {}, {}}, true, Shared(kPictureAwaited)},
        // Fetched: the member's own picture turned as attribute 30 says.
        {"own, turned over", {F::Decoded, false, "YN", "480"}, true, Own(true, false)},
        {"own, upside down", {F::Decoded, false, "NY", {}}, true, Own(false, true)},
        {"own, both", {F::Decoded, false, "YYN", {}}, true, Own(true, true)},
        {"own, flips too short", {F::Decoded, false, "Y", {}}, true, Own()},
        {"own, flips lower case", {F::Decoded, false, "yy", {}}, true, Own()},
        {"own, no flips", {F::Decoded, false, {}, {}}, false, Own()},
        // An ignored member's picture is never shown, and its face not turned.
        {"ignored, fetched", {F::Decoded, true, "YY", "483"}, true, Shared(kFaceNormal)},
        {"fetched, no picture in it", {F::Undecodable, false, "YY", "483"}, true, Shared(kFaceNormal)},
        // No picture of its own: the face of attribute 31, turned.
        {"sad face, turned", {F::None, false, "YY", "480"}, true, Shared(kFaceSad, true, true)},
        {"happy face", {F::None, false, {}, "483"}, true, Shared(kFaceHappy)},
        {"angry face, leading blank", {F::None, false, "YN", " 482"}, true, Shared(kFaceAngry, true, false)},
        {"no face attribute", {F::None, false, {}, {}}, true, Shared(kFaceNormal)},
        {"face out of range", {F::None, false, "NY", "484"}, true, Shared(kFaceNormal, false, true)},
        {"face below range", {F::None, false, {}, "479"}, true, Shared(kFaceNormal)},
        {"face junk", {F::None, false, {}, "sad"}, true, Shared(kFaceNormal)},
        {"face negative", {F::None, false, {}, "-480"}, true, Shared(kFaceNormal)},
        {"face huge", {F::None, false, {}, "4294967776"}, true, Shared(kFaceNormal)},
        {"face empty", {F::None, false, {}, ""}, true, Shared(kFaceNormal)},
        {"ignored, face", {F::None, true, "YN", "480"}, true, Shared(kFaceSad, true, false)},
    };
    for (const MemberCase& c : cases) {
        const AvatarLook look = OtherMemberLook(c.member, c.autoLoad);
        // The name is marked by the ignore flag alone, whatever picture was chosen, so the
        // expected look takes it straight from the member's facts.
        EXPECT_EQ(look, (AvatarLook{c.picture, c.member.ignored})) << c.what << ": " << Describe(look);
    }
}

struct OwnCase
{
    const char* what;
    MemberFacts myself;
    int selectedFace;
    std::optional<AvatarPicture> picture;
};

TEST(AvatarLookTest, OwnWindowShowsItsPictureOrTheChosenFace)
{
    const OwnCase cases[] = {
        {"own picture", {F::Decoded, false, "NY", "480"}, 2, Own(false, true)},
        {"normal", {F::None, false, {}, "480"}, 1, Shared(kFaceNormal)},
        {"happy, turned", {F::None, false, "YN", {}}, 2, Shared(kFaceHappy, true, false)},
        {"angry", {F::None, false, {}, {}}, 3, Shared(kFaceAngry)},
        {"sad", {F::NotFetched, false, {}, {}}, 4, Shared(kFaceSad)},
        {"picture that did not decode", {F::Undecodable, false, "YY", {}}, 3, Shared(kFaceAngry, true, true)},
        {"no choice yet", {F::None, false, {}, {}}, 0, Shared(kFaceNormal)},
        {"choice out of range", {F::None, false, {}, {}}, 5, Shared(kFaceNormal)},
    };
    for (const OwnCase& c : cases) {
        const AvatarLook look = OwnLook(c.myself, c.selectedFace);
        EXPECT_EQ(look, (AvatarLook{c.picture, false})) << c.what << ": " << Describe(look);
    }
    // The face choices are the faces attribute 31 names.
    for (int face = 1; face <= 4; ++face)
        EXPECT_EQ(FaceOfAttribute(std::to_string(FaceOfChoice(face))), FaceOfChoice(face)) << face;
}

// The facts of a group are the state of its picture, whether its owner is ignored, and its seat
// count, where 0 means no limit. Each case is tried both as a tour and as a game table.
struct GroupCase
{
    const char* what;
    GroupFacts group;
    std::optional<AvatarPicture> tour;
    std::optional<AvatarPicture> game;
};

TEST(AvatarLookTest, ToursAndGameTables)
{
    // Only a seat count of exactly 2 gives the picture for two. A tour falls back to its
    // seat-count picture whenever its own can't be shown. A table falls back to the default
    // picture while none is there or it is on its way, but shows nothing at all once the bytes
    // failed to decode.
    const GroupCase cases[] = {
        {"for two", {F::None, false, 2}, Shared(kTourForTwoPicture), Shared(kDefaultMemberPicture)},
        {"larger", {F::None, false, 10}, Shared(kTourPicture), Shared(kDefaultMemberPicture)},
        {"no limit", {F::None, false, 0}, Shared(kTourPicture), Shared(kDefaultMemberPicture)},
        {"own picture", {F::Decoded, false, 2}, Own(), Own()},
        // A tour shows nothing of an ignored owner's; a table's picture is the game's.
        {"owner ignored", {F::Decoded, true, 2}, Shared(kTourForTwoPicture), Own()},
        {"picture on its way",
         {F::NotFetched, false, 5},
         Shared(kTourPicture),
         Shared(kDefaultMemberPicture)},
        {"picture that did not decode", {F::Undecodable, false, 5}, Shared(kTourPicture), std::nullopt},
    };
    for (const GroupCase& c : cases) {
        const AvatarLook tour = TourLook(c.group), game = GameLook(c.group);
        EXPECT_EQ(tour, (AvatarLook{c.tour, c.group.ownerIgnored})) << c.what << ": tour " << Describe(tour);
        EXPECT_EQ(game, (AvatarLook{c.game, c.group.ownerIgnored})) << c.what << ": game " << Describe(game);
    }
}

TEST(AvatarLookTest, OwnPictureStateFromTheElementsInfo)
{
    ZxElementInfo info;
    EXPECT_EQ(OwnPictureOf(info), F::None);
    // Announced but with no picture object set yet, which counts as not fetched.
    info.setPicturePresent(1);
    EXPECT_EQ(OwnPictureOf(info), F::NotFetched);

    const std::vector<uint8_t> junk = {'G', 'I', 'F'};
    info.setPicture(new CPictureAttr(uint32_t(junk.size()), junk.data()));
    EXPECT_EQ(OwnPictureOf(info), F::Undecodable);

    roomassets::AssetPicture drawn(4, 3, roomassets::SamplePalette({0, 255, 0}));
    const std::vector<uint8_t> bmp = roomassets::BmpFile(drawn);
    // The pointer is kept because the picture is decoded after the info has received it. The info
    // must hold this very object, or the later Decode would not change what OwnPictureOf reports.
    auto* picture = new CPictureAttr(uint32_t(bmp.size()), bmp.data());
    info.setPicture(picture);
    EXPECT_EQ(OwnPictureOf(info), F::Undecodable) << "the bytes make no picture until decoded";
    picture->Decode();
    EXPECT_EQ(OwnPictureOf(info), F::Decoded);
    // The decoded picture is still set in the info, yet the cleared announcement decides, so the
    // state goes back to None.
    info.setPicturePresent(0);
    EXPECT_EQ(OwnPictureOf(info), F::None) << "what the info does not announce is not the element's";
}

// The pair changes at a width of 50: 49 still gives the pair with 12, and 50 the one with 16. An
// ignored element gets no indicator at either size, even while it is on.
TEST(AvatarLookTest, IndicatorPairBySizeAndNeverForTheIgnored)
{
    const struct
    {
        bool on, ignored;
        int width;
        std::optional<IndicatorPair> pair;
    } cases[] = {
        {true, false, 36, IndicatorPair{270, 271, 12}},
        {true, false, 49, IndicatorPair{270, 271, 12}},
        {true, false, 50, IndicatorPair{143, 269, 16}},
        {true, false, 144, IndicatorPair{143, 269, 16}},
        {true, true, 50, std::nullopt},
        {true, true, 36, std::nullopt},
        {false, false, 50, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseIndicator(c.on, c.ignored, c.width), c.pair) << c.on << c.ignored << " " << c.width;
}

} // namespace
