/*
 * Small helpers around CDib for its size, for loading it from a resource and for drawing it tiled.
 */
#include "widgets/RoomPictures.h"

#include "picture/PictureResources.h"

win::SIZE GetPictureSize(const CDib* picture)
{
    if (!picture || picture->IsEmpty())
        return {0, 0};
    return {picture->GetWidth(), picture->GetHeight()};
}

std::unique_ptr<CDib> CreateFromResourceId(win::WORD id)
{
    auto picture = std::make_unique<CDib>();
    // The result of loading is not looked at, so the caller gets a picture object either way, not
    // null.
    picture->LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(unsigned(id)));
    return picture;
}

int DrawBuffered(CDib& picture, win::HDC hdc, const win::RECT& rect)
{
    return picture.Draw(hdc, rect, CDib::kTile);
}
