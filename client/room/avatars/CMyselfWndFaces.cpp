// The own avatar's faces and flips: a face is a face picture everybody sees (attribute 31) and,
// when the settings name one, a picture file sent as the own picture; the flips mirror it
// (attribute 30).

#include "client/core/services/IMessageBoxes.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/occupants/IAvatarSite.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberFlags.h"
#include "resources/ZxStringIds.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The box of a picture file that cannot be read: a blank prefix and "Unable to change the
// avatar. File %s corrupted or not found."

// The face picture everybody sees: 1 normal, 2 happy, 3 angry, 4 sad; anything else is normal.
const char* FacePictureId(int face)
{
    switch (face) {
    case 2:
        return "483";
    case 3:
        return "482";
    case 4:
        return "480";
    default:
        return "481";
    }
}

void StoreOwnAttribute(ZxMember& member, uint16_t key, std::string text)
{
    ZxAttribute attribute;
    attribute.key = key;
    attribute.text = std::move(text);
    member.setAttribute(attribute);
}

} // namespace

void CMyselfWnd::SetFace(int face)
{
    if (face < 1 || face > 4 || !Member().flags().canShowPicture())
        return;
    IAvatarActionSite& actions = sites.actions;
    const int previous = sites.avatars.SelectedFace();
    actions.SetSelectedFace(face);
    StoreOwnAttribute(Member(), kFaceAttribute, FacePictureId(face));
    if (m_hWnd)
        Invalidate();
    if (SetPictureFromFile(actions.FacePictureFile(face)))
        return;
    // The normal face's file stands for all four: without it none of them is used.
    if (face == 1)
        for (int each = 1; each <= 4; ++each)
            actions.ClearFacePictureFile(each);
    else
        actions.ClearFacePictureFile(face);
    actions.SetSelectedFace(previous);
    // Everybody else sees the face picture of attribute 31: it goes back with the selection, so
    // that they see the face the own window shows.
    StoreOwnAttribute(Member(), kFaceAttribute, FacePictureId(previous));
    if (m_hWnd)
        Invalidate();
}

bool CMyselfWnd::SetPictureFromFile(const std::string& file)
{
    std::unique_ptr<CPictureAttr> picture;
    if (!file.empty()) {
        picture = CPictureAttr::FromFile(file);
        if (!picture) {
            sites.boxes.ShowMessageBox(kStrBlank, kStrFaceFileUnreadable, file);
            return false;
        }
        picture->Decode();
    }
    Member().setFace(picture.release());
    Member().removeAttribute(kFlipsAttribute);
    if (m_hWnd)
        Invalidate();
    return true;
}

void CMyselfWnd::SetFlip(int axis)
{
    if (axis != 0 && axis != 1)
        return;
    std::string flips = "NN";
    if (const std::optional<std::string_view> text = TextAttribute(kFlipsAttribute);
        text && text->size() >= 2)
        flips = std::string(*text);
    char& flip = flips[static_cast<size_t>(axis)];
    flip = flip == 'N' ? 'Y' : 'N';
    StoreOwnAttribute(Member(), kFlipsAttribute, flips);
    if (m_hWnd)
        Invalidate();
}
