#pragma once
// The file open and save dialogs: GetOpenFileName / GetSaveFileName over the real file system,
// with filters, a default extension, an initial folder and name, the overwrite and create
// prompts and the read-only box. Paths written with "\" are taken as "/"; the process's current
// folder is never changed. A script can answer the dialog (headless tests).

#include "platform/controls/Dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win {

struct OPENFILENAME
{
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;      // pairs of description and patterns ("*.txt;*.log"), ended by "\0\0"
    LPSTR lpstrCustomFilter = nullptr; // not kept
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;    // 1-based; in: the filter shown first (0: the first), out: the one in use
    LPSTR lpstrFile = nullptr; // in: the initial name (may hold a folder), out: the full path
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr; // out: the name without its folder
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr; // null: "Open" or "Save As"
    DWORD Flags = 0;
    WORD nFileOffset = 0;         // out: where the name starts in lpstrFile
    WORD nFileExtension = 0;      // out: where the extension starts (after the dot)
    LPCSTR lpstrDefExt = nullptr; // without the dot; added to a typed name that has no extension
    LPARAM lCustData = 0;
};
using LPOPENFILENAME = OPENFILENAME*;

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000, OFN_CREATEPROMPT = 0x2000,
                OFN_NOREADONLYRETURN = 0x8000, OFN_EXPLORER = 0x80000;

// Extended errors of the last dialog (0: none, or the user cancelled).
constexpr DWORD CDERR_STRUCTSIZE = 0x0001, CDERR_INITIALIZATION = 0x0002, FNERR_BUFFERTOOSMALL = 0x3003;

// Control ids of the dialog.
constexpr int kFileNameEdit = 1152, kFileList = 1120, kFolderList = 1121, kFolderText = 1088,
              kFileTypeCombo = 1136, kReadOnlyBox = 1040;

// TRUE with the chosen path in lpstrFile; FALSE when cancelled (CommDlgExtendedError 0) or on an
// error (CommDlgExtendedError tells which; FNERR_BUFFERTOOSMALL puts the needed size, in bytes
// with the terminator, into the first two bytes of lpstrFile).
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
DWORD CommDlgExtendedError();

// What a file dialog shows.
struct FileDialogShown
{
    HWND dialog = nullptr;
    bool save = false;
    std::string title;
    std::string folder;               // absolute, "/" separated
    std::vector<std::string> folders; // the subfolders listed, in list order
    std::vector<std::string> files;   // the files listed, in list order
    std::vector<std::string> filters; // the descriptions
    int filterIndex = 0;              // 1-based
    std::string name;                 // the "File name:" text
    bool readOnlyShown = false;
    bool readOnlyChecked = false;
};

// A script's answer: optionally a filter and the read-only box, then a name typed into the edit
// (relative to the shown folder, or absolute) and a button. IDOK goes through the dialog's own
// checks and prompts; when the dialog stays up afterwards (a folder entered, a wildcard typed,
// a prompt answered No) the script is called again. Button 0 leaves the dialog to the user.
struct FileDialogAnswer
{
    std::string name;
    int button = IDOK;
    int filterIndex = 0; // 1-based; 0 keeps the current one
    std::optional<bool> readOnly;
};
using FileDialogScript = std::function<FileDialogAnswer(const FileDialogShown&)>;
// Null removes the script.
void SetFileDialogScript(FileDialogScript script);

// ---- The model under the dialog -----------------------------------------------------------
namespace filedialog {

struct Filter
{
    std::string description;
    std::vector<std::string> patterns;
    bool operator==(const Filter&) const = default;
};

// The pairs of a double-NUL-ended filter text; a pair without patterns is dropped.
std::vector<Filter> ParseFilter(LPCSTR text);

// Case-insensitive match of a name with "*" and "?"; "*.*" matches every name.
bool MatchesPattern(const std::string& name, const std::string& pattern);
bool MatchesAny(const std::string& name, const std::vector<std::string>& patterns);
bool HasWildcard(const std::string& text);
// "a;b" split at the semicolons, blanks around each pattern trimmed.
std::vector<std::string> SplitPatterns(const std::string& text);

struct Entry
{
    std::string name;
    bool folder = false;
    bool operator==(const Entry&) const = default;
};

// The folder's subfolders, then its files that match a pattern, each sorted by name without
// regard to case; names that begin with a dot are left out. Empty when the folder cannot be read.
std::vector<Entry> ListFolder(const std::string& folder, const std::vector<std::string>& patterns);

// "\" taken as "/".
std::string ToSlashes(std::string path);
// The name resolved against the folder ("." and ".." folded, no trailing "/").
std::string Resolve(const std::string& folder, const std::string& name);
// The folder and its parents, from the root down ("/", "/a", "/a/b").
std::vector<std::string> FolderChain(const std::string& folder);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);

} // namespace filedialog
} // namespace win
