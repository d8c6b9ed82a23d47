#include "client/room/occupants/AvatarLook.h"

#include "client/core/settings/DecimalPrefix.h"
#include "client/room/files/CPictureAttr.h"
#include "lib/zx/place/ZxElementInfo.h"

namespace {

struct Flips
{
    bool x = false;
    bool y = false;
};

// Attribute 30: 'Y' in the first character turns the picture over left to right, in the second
// top to bottom; a text shorter than two characters counts as "NN".
Flips FlipsOf(std::optional<std::string_view> attribute)
{
    if (!attribute || attribute->size() < 2)
        return {};
    return {(*attribute)[0] == 'Y', (*attribute)[1] == 'Y'};
}

AvatarPicture Mirrored(win::WORD shared, std::optional<std::string_view> flips)
{
    const Flips f = FlipsOf(flips);
    return {shared, f.x, f.y};
}

AvatarPicture Shared(win::WORD id)
{
    return {id, false, false};
}

} // namespace

OwnPicture OwnPictureOf(const ZxElementInfo& info)
{
    if (!info.picturePresent())
        return OwnPicture::None;
    const TmblBuffer* data = info.pictureData();
    if (!data)
        return OwnPicture::NotFetched;
    // The place's buffer factory makes every picture a CPictureAttr.
    const auto* picture = dynamic_cast<const CPictureAttr*>(data);
    return picture && picture->GetPicture() ? OwnPicture::Decoded : OwnPicture::Undecodable;
}

win::WORD FaceOfChoice(int face)
{
    switch (face) {
    case 2:
        return kFaceHappy;
    case 3:
        return kFaceAngry;
    case 4:
        return kFaceSad;
    default:
        return kFaceNormal;
    }
}

win::WORD FaceOfAttribute(std::optional<std::string_view> attribute)
{
    if (!attribute)
        return kFaceNormal;
    const DecimalPrefix number = ReadDecimalPrefix(*attribute);
    if (number.length == 0 || number.Signed() < kFaceSad || number.Signed() > kFaceHappy)
        return kFaceNormal;
    return win::WORD(number.Signed());
}

AvatarLook OtherMemberLook(const MemberFacts& member, bool imagesAutoLoad)
{
    AvatarLook look;
    look.namedIgnored = member.ignored;
    switch (member.picture) {
    case OwnPicture::None:
        look.picture = Mirrored(FaceOfAttribute(member.face), member.flips);
        break;
    case OwnPicture::NotFetched:
        look.picture = Shared(imagesAutoLoad ? kPictureAwaited : kPictureNotFetched);
        break;
    case OwnPicture::Undecodable:
        look.picture = Shared(kFaceNormal);
        break;
    case OwnPicture::Decoded:
        // An ignored member's own picture is never shown.
        look.picture = member.ignored ? Shared(kFaceNormal) : Mirrored(0, member.flips);
        break;
    }
    return look;
}

AvatarLook OwnLook(const MemberFacts& myself, int selectedFace)
{
    AvatarLook look;
    look.namedIgnored = myself.ignored;
    look.picture =
        Mirrored(myself.picture == OwnPicture::Decoded ? 0 : FaceOfChoice(selectedFace), myself.flips);
    return look;
}

AvatarLook TourLook(const GroupFacts& tour)
{
    AvatarLook look;
    look.namedIgnored = tour.ownerIgnored;
    if (tour.picture == OwnPicture::Decoded && !tour.ownerIgnored)
        look.picture = Shared(0);
    else
        look.picture = Shared(tour.memberLimit == 2 ? kTourForTwoPicture : kTourPicture);
    return look;
}

AvatarLook GameLook(const GroupFacts& table)
{
    AvatarLook look;
    look.namedIgnored = table.ownerIgnored;
    switch (table.picture) {
    case OwnPicture::None:
    case OwnPicture::NotFetched:
        look.picture = Shared(kDefaultMemberPicture);
        break;
    case OwnPicture::Undecodable:
        // The table has a picture that shows nothing yet.
        break;
    case OwnPicture::Decoded:
        look.picture = Shared(0);
        break;
    }
    return look;
}
