// Pictures carried as bytes: decoding, and attributes made from files and pictures.

#include "client/room/files/CPictureAttr.h"
#include "tools/roomassets/AssetPicture.h"
#include "widgets/PicturePixels.h"

#include "tests/client/room/RoomTestSupport.h"

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

// A GIF that passes the library's check but whose image data the decoder refuses: a 2 x 2
// image, LZW codes of 3 bits that name a code not yet made.
const Bytes kUndecodableGif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                               0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0xFF, 0xFF, 0, 0x3B};
// A 2 x 2 24-bit BMP: file header, 40-byte header, two rows of 6 bytes padded to 8.
const Bytes kBmp24 = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0,
                      24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};

CPictureAttr Attribute(const Bytes& bytes)
{
    return CPictureAttr(uint32_t(bytes.size()), bytes.data());
}

class PictureAttrTest : public roomtest::RoomWindowTest
{
protected:
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        return folder.write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    win::test::TempFolder folder{"zxpictures"};
};

TEST_F(PictureAttrTest, DecodingTwiceKeepsOnePictureObject)
{
    roomassets::AssetPicture drawn(5, 3, roomassets::SamplePalette({0, 255, 0}));
    drawn.Set(1, 1, roomassets::colour::kInk);
    CPictureAttr attr = Attribute(roomassets::BmpFile(drawn));
    EXPECT_EQ(attr.GetPicture(), nullptr) << "no picture until decoded";
    attr.Decode();
    CDib* first = attr.GetPicture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 5);
    attr.Decode();
    EXPECT_EQ(attr.GetPicture(), first);
    EXPECT_EQ(attr.GetPicture()->GetHeight(), 3);
}

TEST_F(PictureAttrTest, BytesThatDoNotDecodeLeaveNoPictureAndStay)
{
    const Bytes gifTooShort = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool picture;
    };
    const Case cases[] = {
        {"neither BMP nor GIF", {'J', 'U', 'N', 'K', 0, 1, 2}, false},
        {"a BMP the library refuses", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 99}, false},
        {"a GIF the decoder refuses", kUndecodableGif, false},
        {"a GIF that fails the check: the placeholder", gifTooShort, true},
        {"a 24-bit BMP", kBmp24, true},
    };
    for (const Case& c : cases) {
        CPictureAttr attr = Attribute(c.bytes);
        attr.Decode();
        EXPECT_EQ(attr.GetPicture() != nullptr, c.picture) << c.what;
        ASSERT_EQ(attr.length(), c.bytes.size()) << c.what;
        EXPECT_EQ(std::memcmp(attr.data(), c.bytes.data(), c.bytes.size()), 0) << c.what;
    }
    // A picture goes when the bytes were released and the attribute is decoded again.
    CPictureAttr released = Attribute(kBmp24);
    released.Decode();
    released.assign(0, nullptr);
    released.Decode();
    EXPECT_EQ(released.GetPicture(), nullptr);
}

TEST_F(PictureAttrTest, FromFile)
{
    roomassets::AssetPicture drawn(7, 4, roomassets::SamplePalette({0, 255, 0}));
    drawn.FillRect(1, 1, 4, 3, uint8_t(roomassets::colour::kFirstFace + 5));
    drawn.Set(6, 0, roomassets::colour::kWhite);
    const std::string bmp8 = Write("eight.bmp", roomassets::BmpFile(drawn));

    // An 8-bit BMP becomes GIF bytes of the same pixels.
    const std::unique_ptr<CPictureAttr> attr = CPictureAttr::FromFile(bmp8);
    ASSERT_NE(attr, nullptr);
    ASSERT_GE(attr->length(), 6u);
    EXPECT_EQ(std::memcmp(attr->data(), "GIF89a", 6), 0);
    attr->Decode();
    ASSERT_NE(attr->GetPicture(), nullptr);
    CDib direct;
    ASSERT_TRUE(direct.LoadFile(bmp8));
    const PicturePixels fromGif(*attr->GetPicture()), fromBmp(direct);
    ASSERT_EQ(fromGif.Width(), 7);
    ASSERT_EQ(fromGif.Height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(fromGif.At(x, y), fromBmp.At(x, y)) << x << "," << y;

    // A GIF file is taken as it is.
    const std::string gif = Write("copy.gif", Bytes(attr->data(), attr->data() + attr->length()));
    const std::unique_ptr<CPictureAttr> same = CPictureAttr::FromFile(gif);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->length(), attr->length());

    // What the GIF encoder does not take, or what is not BMP or GIF, gives no attribute.
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    EXPECT_EQ(CPictureAttr::FromFile(Write("p.png", png)), nullptr);
    EXPECT_EQ(CPictureAttr::FromFile(Write("j.jpg", jpeg)), nullptr);
    EXPECT_EQ(CPictureAttr::FromFile(Write("deep.bmp", kBmp24)), nullptr) << "24 bits: the encoder takes 4 and 8";
    EXPECT_EQ(CPictureAttr::FromFile(folder.path("missing.bmp")), nullptr);
}

TEST_F(PictureAttrTest, FromPicture)
{
    roomassets::AssetPicture drawn(3, 3, roomassets::SamplePalette({0, 255, 0}));
    CDib eight;
    const Bytes bytes = roomassets::BmpFile(drawn);
    ASSERT_TRUE(eight.LoadFromMemory(bytes));
    const std::unique_ptr<CPictureAttr> attr = CPictureAttr::FromPicture(eight);
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(std::memcmp(attr->data(), "GIF", 3), 0);
    CDib deep;
    ASSERT_TRUE(deep.LoadFromMemory(kBmp24));
    EXPECT_EQ(CPictureAttr::FromPicture(deep), nullptr);
}

} // namespace
