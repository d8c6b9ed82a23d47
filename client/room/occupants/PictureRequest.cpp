/*
 * Tells from an element's info whether its own picture is still to be fetched, and sends the
 * request for it.
 */
#include "client/room/occupants/PictureRequest.h"

#include "client/room/occupants/AvatarLook.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxElementInfo.h"

namespace {

// The details' kind that carries the picture.
constexpr uint16_t kPictureDetails = 1;

} // namespace

bool PictureAwaitsFetch(const ZxElement& element)
{
    const ZxElementInfo* info = element.info();
    return info && OwnPictureOf(*info) == OwnPicture::NotFetched;
}

void RetrievePicture(ZxElement& element)
{
    const ZxElementInfo* info = element.info();
    // Unlike PictureAwaitsFetch, this also asks again for a picture already fetched.
    if (info && OwnPictureOf(*info) != OwnPicture::None)
        element.requestInfo(kPictureDetails);
}
