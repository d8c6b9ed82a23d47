/*
 * Loads pictures by resource id on demand and keeps them in one map, with the own face in a slot
 * apart. The objects stay owned here, so a returned pointer must not be kept across a call that
 * frees its picture.
 */
#include "client/room/occupants/AvatarPictures.h"

#include "client/room/occupants/AvatarLook.h"
#include "widgets/RoomPictures.h"

namespace {

CDib* Usable(const std::unique_ptr<CDib>& picture)
{
    return picture && !picture->IsEmpty() ? picture.get() : nullptr;
}

} // namespace

AvatarPictures& AvatarPictures::Shared()
{
    static AvatarPictures pictures;
    return pictures;
}

CDib* AvatarPictures::Get(win::WORD id)
{
    std::unique_ptr<CDib>& picture = m_pictures[id];
    if (!picture)
        picture = CreateFromResourceId(id);
    return Usable(picture);
}

CDib* AvatarPictures::OwnFace(win::WORD id)
{
    // There is one slot: asking for another id destroys the face returned before.
    if (!m_ownFace || m_ownFaceId != id) {
        m_ownFace = CreateFromResourceId(id);
        m_ownFaceId = id;
    }
    return Usable(m_ownFace);
}

void AvatarPictures::FreeMemberPictures()
{
    Free(kDefaultMemberPicture);
}

void AvatarPictures::FreeGroupPictures()
{
    Free(kTourPicture);
    Free(kTourForTwoPicture);
}

void AvatarPictures::FreeAll()
{
    m_pictures.clear();
    m_ownFace.reset();
    m_ownFaceId = 0;
}

void AvatarPictures::Free(win::WORD id)
{
    m_pictures.erase(id);
}
