#pragma once
// The pictures of a run home's picture folders: faces in the personal gallery (Exts/Gallery) and
// vehicles in the tour folder (Exts/Tours), as GIF and BMP files of the sizes their choosers take.

#include <string>
#include <vector>

namespace roomassets {

// One picture: its file name and size. A face is as wide as the smaller side and centred on
// white; a vehicle fills the picture.
struct GalleryPictureSpec
{
    std::string name; // ".gif" or ".bmp" picks the format
    int width;
    int height;
};

// The pictures a run home gets: three faces of 48 x 64 in its personal gallery and three in its
// stock library, and two tours of 150 x 75.
std::vector<GalleryPictureSpec> RunHomeGalleryPictures();
std::vector<GalleryPictureSpec> RunHomeStockPictures();
std::vector<GalleryPictureSpec> RunHomeTourPictures();

// Writes the pictures into the folder, faces or vehicles by index; false when one cannot be
// written.
bool WriteFacePictures(const std::string& folder, const std::vector<GalleryPictureSpec>& pictures);
bool WriteVehiclePictures(const std::string& folder, const std::vector<GalleryPictureSpec>& pictures);

} // namespace roomassets
