// The picture chooser's fill over a folder of 400 pictures of 48 x 64 cells, half of them too
// large in bytes (skipped before they are opened), half GIF and BMP pictures that are kept: the
// folder scanned, the kept pictures read and loaded, and the grid's sorted list box filled. The
// reference decodes the same kept pictures with the picture library and nothing else, in the
// same run. Fill time over decode time is what the chooser adds around the decoding.

#include "client/community/gallery/CFileList.h"
#include "client/community/gallery/GalleryScan.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"
#include "platform/user/wm/WinUserWm.h"
#include "tools/roomassets/AssetPicture.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPictures = 400, kCellWidth = 48, kCellHeight = 64, kGridId = 1078;

struct BenchFolder
{
    std::string path;
    std::vector<std::string> kept; // full names of the pictures a fill keeps

    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zx-gallery-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        GalleryScanRules rules;
        rules.cellWidth = kCellWidth;
        rules.cellHeight = kCellHeight;
        const size_t tooLarge = size_t(MaxPictureBytes(rules)) + 1;
        for (int i = 0; i < kPictures; ++i) {
            roomassets::AssetPicture picture(kCellWidth - i % 8, kCellHeight - i % 5,
                                             roomassets::SamplePalette({255, 255, 255}));
            picture.FillRect(3, 3, picture.width - 3, picture.height - 3,
                             uint8_t(roomassets::colour::kFirstFace + i % roomassets::colour::kFaceColours));
            const bool gif = i % 4 < 2;
            std::vector<uint8_t> bytes = gif ? roomassets::GifFile(picture) : roomassets::BmpFile(picture);
            const bool heavy = i % 2 == 1;
            if (heavy)
                bytes.resize(tooLarge, 0);
            const std::string name = path + "/picture" + std::to_string(i) + (gif ? ".gif" : ".bmp");
            std::ofstream(name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!heavy)
                kept.push_back(name);
        }
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// The grid's owner: it hands the list box's ordering and freeing to the grid, as the dialog does.
class GridOwner : public win::CWnd
{
public:
    CFileList grid;

    win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message == win::WM_COMPAREITEM)
            return grid.CompareItem(*reinterpret_cast<const win::COMPAREITEMSTRUCT*>(lParam));
        if (message == win::WM_DELETEITEM) {
            grid.DeleteItem(*reinterpret_cast<const win::DELETEITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

void BM_GalleryFill(benchmark::State& state)
{
    const BenchFolder& folder = Folder();
    win::RegisterControlClasses();
    GridOwner owner;
    owner.CreateEx(0, nullptr, "bench", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr);
    win::CreateWindowEx(0, "ListBox", "",
                        win::WS_CHILD | win::WS_VISIBLE | win::WS_HSCROLL | win::LBS_OWNERDRAWFIXED |
                            win::LBS_SORT | win::LBS_MULTICOLUMN | win::LBS_NOINTEGRALHEIGHT |
                            win::LBS_NOTIFY,
                        0, 0, 520, 2 * (kCellHeight + CFileList::kCellMargin) + 20, owner.m_hWnd,
                        reinterpret_cast<win::HMENU>(win::UINT_PTR(kGridId)), nullptr, nullptr);
    owner.grid.SetCellSize(kCellWidth, kCellHeight);
    owner.grid.TakeControl(owner, kGridId);
    owner.grid.SetColumns(10);
    owner.grid.SetFolder(folder.path);
    for (auto _ : state) {
        owner.grid.Fill();
        if (owner.grid.SendMessage(win::LB_GETCOUNT) != win::LRESULT(folder.kept.size())) {
            state.SkipWithError("the fill kept other pictures");
            break;
        }
    }
    owner.DestroyWindow();
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_GalleryFill)->Unit(benchmark::kMillisecond);

void BM_DecodeKeptReference(benchmark::State& state)
{
    const BenchFolder& folder = Folder();
    for (auto _ : state) {
        for (const std::string& name : folder.kept) {
            CDib picture;
            picture.LoadFile(name);
            benchmark::DoNotOptimize(picture.GetBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_DecodeKeptReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
