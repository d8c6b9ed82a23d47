/*
 * Turns folder text into paths, finds the root a folder belongs to, and lists and shortens folder
 * names. Nothing is kept between calls. File system errors are taken as error codes, so a missing
 * or unreadable folder gives false or a shorter list instead of an exception.
 */
#include "client/community/gallery/GalleryPaths.h"

#include "platform/base/Paths.h"
#include "platform/base/StrCase.h"
#include "widgets/RoomPaths.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr const char* kSuiteGallery = "Exts/Gallery";
constexpr std::string_view kHead = "/", kCut = "/...";

// A matching prefix is not enough: "/home/u" also begins "/home/user", but the character after it
// is "r" and not "/", so that folder is not held. "/" needs its own case because it already ends
// in the slash.
bool Holds(const std::string& root, const std::string& folder)
{
    if (root == "/")
        return !folder.empty() && folder.front() == '/';
    return folder.compare(0, root.size(), root) == 0 &&
           (folder.size() == root.size() || folder[root.size()] == '/');
}

} // namespace

std::string GalleryFolder(std::string_view given)
{
    const size_t first = given.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return win::paths::HomeFolder();
    // A non-blank was found above, so the search from the end succeeds too. For " ab " the first
    // is 1 and the last 2, which gives a length of 2.
    given = given.substr(first, given.find_last_not_of(kBlanks) - first + 1);
    return ResolveFolder(std::string(given));
}

bool FolderExists(const std::string& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

std::string FallbackBrowseFolder()
{
    const std::string gallery = ResolveFolder(kSuiteGallery);
    return FolderExists(gallery) ? gallery : win::paths::UserHomeFolder();
}

std::vector<std::string> GalleryRoots()
{
    return {"/", win::paths::UserHomeFolder(), win::paths::HomeFolder()};
}

// For "/home/u/x" both "/" and "/home/u" match, and the longer one wins. The result is empty when
// no root holds the folder, as with a relative path.
std::string RootOf(const std::string& folder, const std::vector<std::string>& roots)
{
    std::string best;
    for (const std::string& root : roots)
        if (!root.empty() && root.size() > best.size() && Holds(root, folder))
            best = root;
    return best;
}

std::vector<std::string> Subfolders(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's error, so an entry that cannot be examined is skipped without
        // ending the listing.
        std::error_code kindError;
        if (it->is_directory(kindError))
            names.push_back(it->path().filename().string());
    }
    return names;
}

// "/home/u/a/b" becomes "/.../u/a/b", then "/.../a/b", then "/.../b", where no later slash is left
// and the loop stops, whether the text fits or not. From the second cut on the search starts at 5,
// past the slash that follows the dots; otherwise it would find that slash again and never get
// shorter.
std::string ShortenPath(const std::string& path, const std::function<bool(const std::string&)>& fits)
{
    std::string text = path;
    // The first cut looks past the head only, later ones past the head and the "..." put there.
    for (size_t skip = kHead.size(); !fits(text); skip = kCut.size() + 1) {
        if (text.size() <= skip)
            break;
        const size_t slash = text.find('/', skip);
        if (slash == std::string::npos)
            break;
        text = std::string(kCut) + text.substr(slash);
    }
    return text;
}

std::string LowerName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = win::ToLowerAscii(c);
    return lower;
}
