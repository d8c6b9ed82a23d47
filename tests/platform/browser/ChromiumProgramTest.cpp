// Which Chromium is started, from folders laid out as a machine may have them: the headless shell
// before the full browser, the PATH's order before both, and a launcher script that would keep
// the program as its child replaced by the program it names.

#include "platform/browser/ChromiumProgram.h"

#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace win::browser {
namespace {

// "@" in a launcher's text, the PATH and the expected program stands for the case's folder.
struct File
{
    const char* path;
    const char* text; // null: a folder
    mode_t mode = 0755;
};

struct Case
{
    const char* what;
    std::vector<File> files;
    const char* pathVariable;
    const char* expected; // empty: none found
};

std::string Expand(std::string text, const std::string& folder)
{
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
        text.replace(at, 1, folder);
    return text;
}

TEST(ChromiumProgramTest, TheHeadlessShellFirstInTheFirstFolderThatHoldsAChromium)
{
    constexpr const char* kBinary = "\177ELF";
    const Case cases[] = {
        {"one folder with both: the headless shell",
         {{"a/chromium", kBinary}, {"a/chromium-headless-shell", kBinary}}, "@/a", "@/a/chromium-headless-shell"},
        {"an earlier folder's full browser goes first",
         {{"a/chromium", kBinary}, {"b/chromium-headless-shell", kBinary}}, "@/a:@/b", "@/a/chromium"},
        {"the full browser where no folder holds the headless shell",
         {{"b/chromium", kBinary}}, "@/a::@/b", "@/b/chromium"},
        {"what cannot run is passed over",
         {{"a/chromium-headless-shell", kBinary, 0644}, {"a/chromium", nullptr}, {"b/chromium", kBinary}}, "@/a:@/b",
         "@/b/chromium"},
        {"a launcher that keeps its program as a child is replaced by it",
         {{"bin/chromium-headless-shell", "#!/bin/sh -e\n\n@/lib/chromium-headless-shell \"$@\"\n"},
          {"lib/chromium-headless-shell", kBinary}},
         "@/bin", "@/lib/chromium-headless-shell"},
        {"the program may be quoted and given to a variable first",
         {{"bin/chromium", "#!/bin/sh\nprogram='@/lib/chromium'\n\"$program\" --x \"$@\"\n"},
          {"lib/chromium", kBinary}},
         "@/bin", "@/lib/chromium"},
        {"a launcher that computes its program is started itself",
         {{"bin/chromium", "#!/bin/sh\nLIBDIR=@/lib/chromium\nexec $LIBDIR/chromium \"$@\"\n"},
          {"lib/chromium/chromium", kBinary}},
         "@/bin", "@/bin/chromium"},
        {"a launcher whose program is missing or cannot run is started itself",
         {{"bin/chromium-headless-shell",
           "#!/bin/sh\n@/gone/chromium-headless-shell \"$@\" || @/lib/chromium-headless-shell \"$@\"\n"},
          {"lib/chromium-headless-shell", kBinary, 0644}},
         "@/bin", "@/bin/chromium-headless-shell"},
        {"no folder holds one", {{"a/chromium-browser", kBinary}}, "@/a:@/b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempFolder folder{"chromiumprogram"};
        for (const File& file : c.files) {
            if (!file.text) {
                std::filesystem::create_directories(folder.path(file.path));
                continue;
            }
            const std::string made = folder.write(file.path, Expand(file.text, folder.path()));
            ASSERT_EQ(::chmod(made.c_str(), file.mode), 0) << made;
        }
        const std::string pathVariable = Expand(c.pathVariable, folder.path());
        EXPECT_EQ(FindChromiumProgram(pathVariable), Expand(c.expected, folder.path())) << pathVariable;
    }
}

} // namespace
} // namespace win::browser
