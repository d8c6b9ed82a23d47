/*
 * Draws faces and vehicles and writes them in the format their file name asks for. The public
 * writers pass a drawing function to WriteAll, which calls it with each picture's position and
 * size and hands the result to WritePicture. The position picks the look, so reordering a list
 * changes the pictures.
 */
#include "tools/roomassets/GalleryPictureWriter.h"

#include "tools/roomassets/AssetPicture.h"
#include "tools/roomassets/GestureFileWriter.h"

#include <algorithm>

namespace roomassets {

namespace {

constexpr Rgb kPaper{255, 255, 255};

// Only a lower-case ".gif" with something before it counts; any other name gets BMP bytes.
bool IsGif(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".gif") == 0;
}

bool WritePicture(const std::string& folder, const std::string& name, const AssetPicture& picture)
{
    return WriteAssetFile(folder + "/" + name, IsGif(name) ? GifFile(picture) : BmpFile(picture));
}

// Centres a square face on the paper: 48 by 64 gives side 48, pasted 8 rows down.
AssetPicture Face(int index, int width, int height)
{
    AssetPicture picture(width, height, SamplePalette(kPaper));
    const int side = std::min(width, height);
    picture.Paste(SampleFace(index, side, kPaper), (width - side) / 2, (height - side) / 2);
    return picture;
}

// A coach or a car: a body with windows, on two wheels.
AssetPicture Vehicle(int index, int width, int height)
{
    AssetPicture picture(width, height, SamplePalette(kPaper));
    // Steps of 3 through ten colours give neighbours different bodies, and no colour repeats
    // within ten vehicles.
    const uint8_t body = uint8_t(colour::kFirstFace + (index * 3) % colour::kFaceColours);
    const int wheel = height / 6, ground = height - 2;
    // Odd indexes get a lower roof: at height 75 the body starts at row 25 instead of 12.
    const int bodyTop = index % 2 ? height / 3 : height / 6;
    picture.FillRect(4, bodyTop, width - 4, ground - wheel, colour::kInk);
    picture.FillRect(5, bodyTop + 1, width - 5, ground - wheel - 1, body);
    const int windowWidth = width / 8;
    // Stops before a window would reach the right margin. At width 150 windows are 18 wide and 24
    // apart, so five fit, from column 10 to column 106.
    for (int x = 10; x + windowWidth < width - 10; x += windowWidth + 6)
        picture.FillRect(x, bodyTop + 5, x + windowWidth, bodyTop + 5 + height / 6, colour::kWhite);
    // Drawn after the body, so the wheels cover its lower edge.
    for (const int cx : {width / 4, width * 3 / 4}) {
        picture.FillCircle(cx, ground - wheel, wheel, colour::kInk);
        picture.FillCircle(cx, ground - wheel, wheel / 2, colour::kWhite);
    }
    return picture;
}

// Stops at the first picture that cannot be written; an empty list succeeds.
template <class Draw>
bool WriteAll(const std::string& folder, const std::vector<GalleryPictureSpec>& pictures, Draw draw)
{
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!WritePicture(folder, pictures[i].name, draw(int(i), pictures[i].width, pictures[i].height)))
            return false;
    return true;
}

} // namespace

std::vector<GalleryPictureSpec> RunHomeGalleryPictures()
{
    return {{"anna.gif", 48, 64}, {"bruno.bmp", 48, 64}, {"clara.gif", 40, 60}};
}

// Positions start from 0 again, so pictures here have the same faces and sizes as those at the
// same place in the gallery list.
std::vector<GalleryPictureSpec> RunHomeStockPictures()
{
    return {{"dora.gif", 48, 64}, {"emil.bmp", 48, 64}, {"fiona.gif", 40, 60}};
}

std::vector<GalleryPictureSpec> RunHomeTourPictures()
{
    return {{"coach.gif", 150, 75}, {"car.bmp", 150, 75}};
}

bool WriteFacePictures(const std::string& folder, const std::vector<GalleryPictureSpec>& pictures)
{
    return WriteAll(folder, pictures, Face);
}

bool WriteVehiclePictures(const std::string& folder, const std::vector<GalleryPictureSpec>& pictures)
{
    return WriteAll(folder, pictures, Vehicle);
}

} // namespace roomassets
