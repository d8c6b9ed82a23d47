#pragma once
// What an avatar window shows and what its name bubble calls it. The windows gather what they
// know of their element (the state of its own picture, the ignore test, its attributes, the
// settings) and draw what these answer, so the choice is made in one place for every kind.

#include "platform/base/WinTypes.h"
#include "resources/ZxStringIds.h"

#include <cstdint>
#include <optional>
#include <string_view>

class ZxElementInfo;

// The shared pictures of the resource library.
constexpr win::WORD kDefaultMemberPicture = 318; // a game table without a picture of its own
constexpr win::WORD kFaceSad = 480;
constexpr win::WORD kFaceNormal = 481;
constexpr win::WORD kFaceAngry = 482;
constexpr win::WORD kFaceHappy = 483;
constexpr win::WORD kPictureNotFetched = 484; // while pictures are not fetched by themselves
constexpr win::WORD kPictureAwaited = 486;    // while the picture is on its way
constexpr win::WORD kTourPicture = 264;
constexpr win::WORD kTourForTwoPicture = 265; // a tour of member limit 2
// The name bubble's text for an ignored member (a string of the resource library).
constexpr win::UINT kIgnoredNameString = kStrIgnored;

// How far an element's own picture has come.
enum class OwnPicture
{
    None,        // the element announces no picture of its own
    NotFetched,  // announced, its bytes not here
    Undecodable, // the bytes are here but make no picture
    Decoded,
};
OwnPicture OwnPictureOf(const ZxElementInfo& info);

struct AvatarPicture
{
    // 0: the element's own decoded picture; otherwise a shared picture.
    win::WORD shared = 0;
    bool mirrorX = false;
    bool mirrorY = false;
    bool operator==(const AvatarPicture&) const = default;
};

struct AvatarLook
{
    std::optional<AvatarPicture> picture; // none: nothing is drawn
    bool namedIgnored = false;            // the bubble shows string 466 in place of the name
    bool operator==(const AvatarLook&) const = default;
};

// What a member's window knows of the member. The attributes are absent when the member has none.
struct MemberFacts
{
    OwnPicture picture = OwnPicture::None;
    bool ignored = false;
    std::optional<std::string_view> flips; // attribute 30
    std::optional<std::string_view> face;  // attribute 31
};

// What a tour's or game table's window knows of its group.
struct GroupFacts
{
    OwnPicture picture = OwnPicture::None;
    bool ownerIgnored = false;
    uint16_t memberLimit = 0;
};

// Another member's window.
AvatarLook OtherMemberLook(const MemberFacts& member, bool imagesAutoLoad);
// The local user's own window; selectedFace is the "SelFace" setting.
AvatarLook OwnLook(const MemberFacts& myself, int selectedFace);
AvatarLook TourLook(const GroupFacts& tour);
AvatarLook GameLook(const GroupFacts& table);

// The face picture of a face choice (1 normal, 2 happy, 3 angry, 4 sad; anything else normal).
win::WORD FaceOfChoice(int face);
// The face picture attribute 31 names: 480 to 483 in decimal, anything else the normal face.
win::WORD FaceOfAttribute(std::optional<std::string_view> attribute);
