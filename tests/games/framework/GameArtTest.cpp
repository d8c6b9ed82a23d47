// The games' artwork as make_art.py draws it: the same files on every run, equal to the kept ones;
// 8-bit pictures whose colour table is the module palette; GIFs the picture library reads back
// to the pixels the draw module drew.

#include "games/framework/ModulePalette.h"
#include "picture/CGifCodec.h"
#include "picture/PackedDib.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Rows = std::vector<Bytes>;

const std::string kSource = ZX_SOURCE_DIR;
const std::string kEchoArt = kSource + "/tests/games/framework/echo/art";

Bytes ReadFile(const std::string& path)
{
    const std::string bytes = test::ReadWholeFile(path);
    return {bytes.begin(), bytes.end()};
}

uint32_t U32At(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Every file under root, by its path below root.
std::vector<std::string> FilesUnder(const std::string& root)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// The rows of colour indexes a function of the echo game's draw module returns (with a palette).
Rows DrawnPixels(const std::string& function)
{
    const std::string script = "import sys; sys.path[:0] = ['" + kSource + "/resources/art', '" + kEchoArt +
                               "']; import draw_echo; rows, _ = draw_echo." + function +
                               "(); print('\\n'.join(bytes(r).hex() for r in rows))";
    FILE* out = ::popen(("python3 -c \"" + script + "\"").c_str(), "r");
    Rows rows;
    if (!out)
        return rows;
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        Bytes row;
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            row.push_back(uint8_t(std::stoi(line.substr(i, 2), nullptr, 16)));
        rows.push_back(row);
        line.clear();
    }
    ::pclose(out);
    return rows;
}

// The kept files were written by an earlier run, so one run equal to them is two runs alike.
TEST(GameArtTest, MakeArtWritesTheKeptFilesAgain)
{
    test::TempFolder drawn("zxart");
    const std::string run = "python3 '" + kSource + "/resources/art/make_art.py' --out ";
    ASSERT_EQ(std::system((run + "'" + drawn.path() + "'").c_str()), 0);

    const std::vector<std::string> files = FilesUnder(drawn.path());
    // The echo game's folder is drawn with the rest: a spoken clip is among them.
    EXPECT_NE(std::find(files.begin(), files.end(), "tests/games/framework/echo/art/echo_spoken.wav"),
              files.end());
    for (const std::string& file : files)
        EXPECT_EQ(ReadFile(kSource + "/" + file), ReadFile(drawn.path() + "/" + file))
            << file << " is not what its draw module draws";
}

TEST(GameArtTest, An8BitPicturesColourTableIsTheModulePalette)
{
    for (const char* name : {"echo_pulse.bmp", "echo_board.bmp"}) {
        const Bytes bmp = ReadFile(kEchoArt + "/" + name);
        ASSERT_GE(bmp.size(), 54u + 1024u) << name;
        ASSERT_EQ(bmp[28], 8) << name; // bits per pixel
        ASSERT_EQ(U32At(bmp, 46), 256u) << name;
        const size_t table = 14 + U32At(bmp, 14);
        for (size_t i = 0; i < 256; ++i) {
            const win::PALETTEENTRY c = ModulePaletteColors()[i];
            EXPECT_EQ(Bytes(bmp.begin() + table + 4 * i, bmp.begin() + table + 4 * i + 4),
                      (Bytes{c.peBlue, c.peGreen, c.peRed, 0}))
                << name << " entry " << i;
        }
    }
    // The strip: four 16 x 16 frames stacked.
    const Bytes strip = ReadFile(kEchoArt + "/echo_pulse.bmp");
    EXPECT_EQ(U32At(strip, 18), 16u);
    EXPECT_EQ(U32At(strip, 22), 64u);

    // Black is a masked sprite's transparent colour: a background has none.
    const Bytes board = ReadFile(kEchoArt + "/echo_board.bmp");
    const auto isBlack = [](uint8_t index) {
        const win::PALETTEENTRY c = ModulePaletteColors()[index];
        return c.peRed == 0 && c.peGreen == 0 && c.peBlue == 0;
    };
    EXPECT_EQ(std::count_if(board.begin() + U32At(board, 10), board.end(), isBlack), 0);
}

TEST(GameArtTest, AKeptGifDecodesToTheDrawnPixels)
{
    struct Case
    {
        const char* file;
        const char* function;
    };
    for (const Case c : {Case{"echo_table.gif", "table_pixels"}, Case{"echo_stone.gif", "stone_pixels"}}) {
        const Rows drawn = DrawnPixels(c.function);
        ASSERT_FALSE(drawn.empty()) << c.function;
        const Bytes file = ReadFile(kEchoArt + "/" + c.file);
        // Index 0, the black around the picture, does not show.
        const Bytes control{0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00};
        EXPECT_NE(std::search(file.begin(), file.end(), control.begin(), control.end()), file.end())
            << c.file;

        CGifCodec codec;
        const Bytes dib = codec.Decode(file);
        ASSERT_FALSE(dib.empty()) << c.file << " error " << codec.GetError();
        const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
        ASSERT_EQ(header.biBitCount, 8) << c.file;
        ASSERT_EQ(size_t(header.biWidth), drawn[0].size()) << c.file;
        ASSERT_EQ(size_t(header.biHeight), drawn.size()) << c.file;
        const auto* colours = reinterpret_cast<const RGBQUAD*>(dib.data() + dib::kHeaderSize);
        const uint8_t* pixels = dib.data() + dib::kHeaderSize + dib::ColorTableBytes(header);
        const size_t stride = (drawn[0].size() + 3) & ~size_t(3);
        for (size_t y = 0; y < drawn.size(); ++y) {
            const uint8_t* row = pixels + (drawn.size() - 1 - y) * stride; // bottom-up
            EXPECT_EQ(Bytes(row, row + drawn[y].size()), drawn[y]) << c.file << " row " << y;
        }
        for (uint8_t index : {uint8_t(0), uint8_t(10), uint8_t(255)}) {
            const win::PALETTEENTRY want = ModulePaletteColors()[index];
            EXPECT_EQ((Bytes{colours[index].rgbRed, colours[index].rgbGreen, colours[index].rgbBlue}),
                      (Bytes{want.peRed, want.peGreen, want.peBlue}))
                << c.file << " colour " << int(index);
        }
    }
}

} // namespace
