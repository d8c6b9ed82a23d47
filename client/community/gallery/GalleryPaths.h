#pragma once
// Folder names as the picture chooser takes, checks, lists and shows them. There are no drives
// here: the folder tree starts from one of three roots ("/", the user's home folder and the
// suite's home folder), and the current directory is never changed to find anything out.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A folder given by a caller: trimmed of white space, empty meaning the suite's home folder,
// read under the platform's path rule, without a trailing "/" ("/" itself stays). Empty when
// the text names nothing here (a drive letter, a name that would leave the home folder).
std::string GalleryFolder(std::string_view given);

// The folder exists (a stat of it says it is a folder); an empty name never does.
bool FolderExists(const std::string& folder);

// Where a missing browse folder falls back to: the suite's home folder's Exts/Gallery when it
// exists, else the user's home folder.
std::string FallbackBrowseFolder();

// The roots the drive box offers, in its order: "/", the user's home and the suite's home.
std::vector<std::string> GalleryRoots();

// The longest of the roots that holds the folder (or is it); "/" holds every absolute folder.
std::string RootOf(const std::string& folder, const std::vector<std::string>& roots);

// The names of the folders inside a folder, in no particular order; none when it cannot be read.
std::vector<std::string> Subfolders(const std::string& folder);

// The path cut down from the left until fits says the text fits: the head "/" stays, then
// "..." and the path from one of its later "/" on; each step drops one more folder. The last
// step's text when no cut is left.
std::string ShortenPath(const std::string& path, const std::function<bool(const std::string&)>& fits);

// The name in small (ASCII) letters, as the chooser shows and sorts names.
std::string LowerName(std::string_view name);
