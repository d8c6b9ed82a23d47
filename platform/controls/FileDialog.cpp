/*
 * Runs the modal dialogs for opening and saving a file and writes the answer into the caller's
 * OPENFILENAME. Run checks the structure, fills a Session and starts the dialog; DialogProc finds
 * that Session through DWLP_USER. Accept is the one way to end with IDOK: it stores the path,
 * which Report copies out after the dialog has closed. A script, when one is set, answers from a
 * posted message and goes through the same Accept as the OK button. The script is shared by the
 * whole process, while the last error is kept per thread.
 */
#include "platform/controls/FileDialogs.h"

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/MessageBox.h"

#include "platform/base/Utf8.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>

namespace win {
namespace {

using namespace filedialog;

// A local static is built on first use, so a script can be set even while other files' globals are
// being initialised.
FileDialogScript& FileScript()
{
    static FileDialogScript script;
    return script;
}

// Run resets this at its start, so a FALSE result with 0 here means that the user cancelled.
DWORD& LastError()
{
    static thread_local DWORD error = 0;
    return error;
}

// Posted to the dialog once it is up (and again after each answer it stayed up for), so that
// the script runs inside its modal loop.
constexpr UINT kRunFileScript = WM_USER + 0x100;
constexpr int kNameLabel = 1090, kFolderLabel = 1091, kTypeLabel = 1089;

// The state of one dialog. It lives on Run's stack while the modal loop runs, and the dialog holds
// only a pointer to it.
struct Session
{
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    std::string title;
    std::vector<Filter> filters;
    // Counted from 1, as in nFilterIndex; the combo box and the filters vector count from 0, hence
    // the -1 where they meet.
    int filterIndex = 1;
    std::vector<std::string> custom; // patterns typed into the name, in place of the filter's
    std::string folder;
    std::vector<std::string> folderPaths; // what each line of the folder list enters
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
    std::string chosen;
    bool readOnly = false;
};

// Null until WM_INITDIALOG has stored the pointer, which is why DialogProc tests it for the other
// messages.
Session* SessionOf(HWND hwnd)
{
    return reinterpret_cast<Session*>(GetWindowLongPtr(hwnd, DWLP_USER));
}

std::string Trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/docs/a.txt" gives "/docs", "/a.txt" gives "/", and a name without a slash gives ".".
std::string ParentOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Typed patterns come before the chosen filter; with neither, as when the caller gave no filters,
// "*.*" is used.
std::vector<std::string> Patterns(const Session& s)
{
    if (!s.custom.empty())
        return s.custom;
    if (s.filterIndex >= 1 && size_t(s.filterIndex) <= s.filters.size())
        return s.filters[size_t(s.filterIndex) - 1].patterns;
    return {"*.*"};
}

void AddLine(HWND list, const std::string& text)
{
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Lists the current folder again: its parents and subfolders on one side, its files on the other.
void Refresh(HWND hwnd, Session& s)
{
    HWND fileList = GetDlgItem(hwnd, kFileList);
    HWND folderList = GetDlgItem(hwnd, kFolderList);
    SendMessage(fileList, LB_RESETCONTENT, 0, 0);
    SendMessage(folderList, LB_RESETCONTENT, 0, 0);
    // The vectors are emptied together with the list boxes, because DialogProc uses a line's index
    // to look up files and folderPaths. Below, each line added to a list goes with one entry in
    // its vector.
    s.files.clear();
    s.subfolders.clear();
    s.folderPaths.clear();
    for (const auto& parent : FolderChain(s.folder)) {
        s.folderPaths.push_back(parent);
        // BaseName of "/" would be empty, so the root is shown as it is.
        AddLine(folderList, parent == "/" ? parent : BaseName(parent));
    }
    for (const auto& entry : ListFolder(s.folder, Patterns(s))) {
        if (entry.folder) {
            s.subfolders.push_back(entry.name);
            s.folderPaths.push_back(Resolve(s.folder, entry.name));
            AddLine(folderList, entry.name);
        } else {
            s.files.push_back(entry.name);
            AddLine(fileList, entry.name);
        }
    }
    SetDlgItemText(hwnd, kFolderText, s.folder.c_str());
}

FileDialogShown Snapshot(HWND hwnd, const Session& s)
{
    FileDialogShown shown;
    shown.dialog = hwnd;
    shown.save = s.save;
    shown.title = s.title;
    shown.folder = s.folder;
    // Holds the subfolders only; the parents that the folder list also shows are left out.
    shown.folders = s.subfolders;
    shown.files = s.files;
    for (const auto& f : s.filters)
        shown.filters.push_back(f.description);
    shown.filterIndex = s.filterIndex;
    shown.name = controls::TextOf(GetDlgItem(hwnd, kFileNameEdit));
    shown.readOnlyShown = IsWindowVisible(GetDlgItem(hwnd, kReadOnlyBox));
    shown.readOnlyChecked = IsDlgButtonChecked(hwnd, kReadOnlyBox) == BST_CHECKED;
    return shown;
}

// index counts from 1 and must already be checked against s.filters. Typed patterns are dropped,
// or they would go on hiding the filter just chosen. CB_SETCURSEL sends no CBN_SELCHANGE, so this
// doesn't call itself through DialogProc.
void SelectFilter(HWND hwnd, Session& s, int index)
{
    s.filterIndex = index;
    s.custom.clear();
    SendDlgItemMessage(hwnd, kFileTypeCombo, CB_SETCURSEL, WPARAM(index - 1), 0);
    Refresh(hwnd, s);
}

// Read-only as a file attribute: no one may write it, whoever runs the program.
bool IsReadOnly(const std::string& path)
{
    struct stat st;
    // 0222 covers the write bits of owner, group and others: mode 0444 counts as read-only, 0644
    // does not. A path that stat can't read counts as not read-only.
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

bool Ask(HWND hwnd, const Session& s, const std::string& text, UINT type)
{
    return MessageBox(hwnd, text.c_str(), s.title.c_str(), type) == IDYES;
}

void Tell(HWND hwnd, const Session& s, const std::string& text)
{
    MessageBox(hwnd, text.c_str(), s.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// OK with the name in the edit: a wildcard filters, a folder is entered, a file goes through the
// checks the flags ask for. True when the dialog ended with a path.
bool Accept(HWND hwnd, Session& s)
{
    // False means the dialog stays open, whether the name was refused or only changed what is
    // listed. The checks run from cheap refusals to questions, so the user isn't asked about a
    // name that would be refused anyway.
    const DWORD flags = s.ofn->Flags;
    std::string text = ToSlashes(Trimmed(controls::TextOf(GetDlgItem(hwnd, kFileNameEdit))));
    if (text.empty())
        return false;
    if (HasWildcard(text)) {
        size_t slash = text.rfind('/');
        if (slash != std::string::npos) {
            std::string target = Resolve(s.folder, text.substr(0, slash + 1));
            if (!IsFolder(target)) {
                Tell(hwnd, s, target + "\nThe folder does not exist.");
                return false;
            }
            s.folder = target;
            text = text.substr(slash + 1);
        }
        // Set before Refresh, which reads it through Patterns.
        s.custom = SplitPatterns(text);
        SetDlgItemText(hwnd, kFileNameEdit, text.c_str());
        Refresh(hwnd, s);
        return false;
    }
    std::string path = Resolve(s.folder, text);
    // Entering a folder keeps any typed patterns, so they filter the new folder as well.
    if (IsFolder(path)) {
        s.folder = path;
        SetDlgItemText(hwnd, kFileNameEdit, "");
        Refresh(hwnd, s);
        return false;
    }
    // An existing file opened by its exact name keeps it; otherwise a name without an
    // extension gets the default one.
    std::string defExt = s.ofn->lpstrDefExt ? s.ofn->lpstrDefExt : "";
    // With the default extension "txt", saving as "notes" gives "notes.txt" even where a file
    // "notes" exists, while opening keeps an existing "notes". Only the last part of the path is
    // searched for a dot, so one in a folder's name doesn't count.
    if (!defExt.empty() && BaseName(path).find('.') == std::string::npos && !(!s.save && IsFile(path)))
        path += "." + defExt;
    // OFN_FILEMUSTEXIST asks for the folder too, so a missing folder is reported as such and not
    // as a missing file.
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(ParentOf(path))) {
        Tell(hwnd, s, path + "\nThe folder does not exist.\nCheck the name and try again.");
        return false;
    }
    // Looked up only now, since the default extension may have changed the path.
    const bool exists = IsFile(path);
    if ((flags & OFN_FILEMUSTEXIST) && !exists) {
        Tell(hwnd, s, path + "\nFile not found.\nCheck the file name and try again.");
        return false;
    }
    if ((flags & OFN_NOREADONLYRETURN) && exists && IsReadOnly(path)) {
        Tell(hwnd, s, path + "\nThe file is read-only.\nUse a different name.");
        return false;
    }
    if ((flags & OFN_CREATEPROMPT) && !exists &&
        !Ask(hwnd, s, path + "\nThe file does not exist.\nDo you want to create it?",
             MB_YESNO | MB_ICONQUESTION))
        return false;
    if (s.save && (flags & OFN_OVERWRITEPROMPT) && exists &&
        !Ask(hwnd, s, path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION))
        return false;
    // The box must be read while the dialog still exists; Report runs after it is gone and sees
    // only the Session.
    s.chosen = path;
    s.readOnly = IsDlgButtonChecked(hwnd, kReadOnlyBox) == BST_CHECKED;
    EndDialog(hwnd, IDOK);
    return true;
}

void RunScript(HWND hwnd, Session& s)
{
    if (!FileScript())
        return;
    // The script gets a fresh copy of what is shown each time it runs. The filter it picks is
    // applied before the name, so Accept works with that choice.
    FileDialogAnswer answer = FileScript()(Snapshot(hwnd, s));
    if (answer.filterIndex >= 1 && size_t(answer.filterIndex) <= s.filters.size())
        SelectFilter(hwnd, s, answer.filterIndex);
    if (answer.readOnly)
        CheckDlgButton(hwnd, kReadOnlyBox, *answer.readOnly ? BST_CHECKED : BST_UNCHECKED);
    // Button 0 presses nothing: the dialog stays open with the new filter and tick, and the script
    // isn't posted again from here.
    if (answer.button == 0)
        return;
    if (answer.button != IDOK) {
        EndDialog(hwnd, IDCANCEL);
        return;
    }
    SetDlgItemText(hwnd, kFileNameEdit, answer.name.c_str());
    // A name that didn't end the dialog may have changed the folder or the list, so the script
    // gets another turn. Posting rather than calling lets the modal loop run in between.
    if (!Accept(hwnd, s) && FileScript())
        PostMessage(hwnd, kRunFileScript, 0, 0);
}

void Initialise(HWND hwnd, Session& s)
{
    const OPENFILENAME& ofn = *s.ofn;
    SetWindowText(hwnd, s.title.c_str());
    std::error_code ec;
    // The error_code overload doesn't throw on failure; the path is then empty and the dialog
    // starts at "/".
    std::string current = std::filesystem::current_path(ec).string();
    s.folder = current.empty() ? "/" : current;
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir) {
        // A relative initial folder is resolved against the current one, and one that doesn't
        // exist is ignored.
        std::string initial = Resolve(s.folder, ofn.lpstrInitialDir);
        if (IsFolder(initial))
            s.folder = initial;
    }
    // Reads at most nMaxFile bytes, so the caller's buffer need not hold a terminator.
    std::string name = ToSlashes(std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)));
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        // A folder in the file name takes precedence over the initial folder. If it doesn't exist,
        // the name stays whole in the edit.
        std::string dir = Resolve(s.folder, name.substr(0, slash + 1));
        if (IsFolder(dir)) {
            s.folder = dir;
            name = name.substr(slash + 1);
        }
    }
    if (HasWildcard(name))
        s.custom = SplitPatterns(name);
    SetDlgItemText(hwnd, kFileNameEdit, name.c_str());

    for (const auto& f : s.filters)
        SendDlgItemMessage(hwnd, kFileTypeCombo, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(f.description.c_str()));
    SendDlgItemMessage(hwnd, kFileTypeCombo, CB_SETCURSEL, WPARAM(s.filterIndex - 1), 0);

    CheckDlgButton(hwnd, kReadOnlyBox, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    // Hiding the box leaves its tick alone, so Accept still reads back the OFN_READONLY state the
    // caller passed in.
    if (ofn.Flags & OFN_HIDEREADONLY)
        ShowWindow(GetDlgItem(hwnd, kReadOnlyBox), SW_HIDE);
    // Comes last because it lists by the folder, patterns and filter settled above.
    Refresh(hwnd, s);
}

INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* s = SessionOf(hwnd);
    switch (message) {
    case WM_INITDIALOG:
        // Stored before the controls are filled, so that notifications they send meanwhile find
        // the Session.
        SetWindowLongPtr(hwnd, DWLP_USER, lParam);
        UseOwnDialogScript(hwnd);
        Initialise(hwnd, *reinterpret_cast<Session*>(lParam));
        SetFocus(GetDlgItem(hwnd, kFileNameEdit));
        PostMessage(hwnd, kRunFileScript, 0, 0);
        // FALSE tells the dialog manager to leave the focus where it was just set.
        return FALSE;
    case kRunFileScript:
        if (s)
            RunScript(hwnd, *s);
        return TRUE;
    case WM_COMMAND: {
        if (!s)
            return FALSE;
        const int id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        if (id == IDOK && code == BN_CLICKED) {
            Accept(hwnd, *s);
        } else if (id == IDCANCEL && code == BN_CLICKED) {
            EndDialog(hwnd, IDCANCEL);
        } else if (id == kFileTypeCombo && code == CBN_SELCHANGE) {
            LRESULT sel = SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL answers -1 when nothing is selected, so the sign is tested before the
            // cast to size_t.
            if (sel >= 0 && size_t(sel) < s->filters.size())
                SelectFilter(hwnd, *s, int(sel) + 1);
        } else if (id == kFileList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
            LRESULT sel = SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0);
            if (sel < 0 || size_t(sel) >= s->files.size())
                return TRUE;
            // A single click only copies the name into the edit; a double click then accepts it
            // just as OK would.
            SetDlgItemText(hwnd, kFileNameEdit, s->files[size_t(sel)].c_str());
            if (code == LBN_DBLCLK)
                Accept(hwnd, *s);
        } else if (id == kFolderList && code == LBN_DBLCLK) {
            LRESULT sel = SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0);
            if (sel >= 0 && size_t(sel) < s->folderPaths.size()) {
                // folderPaths holds parents and subfolders alike, so going up and going down need
                // no separate cases.
                s->folder = s->folderPaths[size_t(sel)];
                Refresh(hwnd, *s);
            }
        } else {
            return FALSE;
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

DialogTemplate Layout(bool save)
{
    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    d.cx = 264;
    d.cy = 146;
    // LBS_NOTIFY makes the lists report selections and double clicks. LBS_SORT must stay out: a
    // sorted list would no longer match the order of files and folderPaths.
    const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    // The order of the items is the tab order, and a label's "&" key moves to the control that
    // follows it, so labels must stay ahead of their controls. SS_NOPREFIX on the folder text
    // shows an "&" in a folder's name as it is.
    d.items = {
        DialogItem(WC_STATIC, "File &name:", SS_LEFT, kNameLabel, 6, 6, 90, 9),
        DialogItem(WC_EDIT, "", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, kFileNameEdit, 6, 16, 90,
                   12),
        DialogItem(WC_LISTBOX, "", list, kFileList, 6, 32, 90, 76),
        DialogItem(WC_STATIC, "&Folders:", SS_LEFT, kFolderLabel, 104, 6, 96, 9),
        DialogItem(WC_STATIC, "", SS_LEFT | SS_NOPREFIX, kFolderText, 104, 18, 96, 9),
        DialogItem(WC_LISTBOX, "", list, kFolderList, 104, 32, 96, 76),
        DialogItem(WC_STATIC, save ? "Save as &type:" : "Files of &type:", SS_LEFT, kTypeLabel, 6, 114, 90,
                   9),
        DialogItem(WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kFileTypeCombo, 6, 124, 90,
                   60),
        DialogItem(WC_BUTTON, "&Read only", BS_AUTOCHECKBOX | WS_TABSTOP, kReadOnlyBox, 104, 124, 96, 12),
        DialogItem(WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 208, 6, 50, 14),
        DialogItem(WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 208, 24, 50, 14),
    };
    return d;
}

// Puts the chosen path, its parts and the final state into the caller's structure.
BOOL Report(OPENFILENAME& ofn, const Session& s)
{
    const std::string& path = s.chosen;
    // Counts bytes including the terminator.
    const size_t needed = path.size() + 1;
    if (needed > ofn.nMaxFile) {
        // A buffer that is too small gets the needed size in its first two bytes instead of a
        // path, capped at 65535. With a single byte there is no room even for that.
        if (ofn.nMaxFile >= 2) {
            WORD size = WORD(std::min<size_t>(needed, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &size, sizeof size);
        }
        LastError() = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), needed);
    // For "/home/a.txt" the name starts at offset 6 and the extension at 8. Without a slash, npos
    // + 1 wraps to 0, the start of the path.
    const size_t nameAt = path.rfind('/') + 1;
    const std::string name = path.substr(nameAt);
    const size_t dot = name.rfind('.');
    ofn.nFileOffset = WORD(nameAt);
    if (dot == std::string::npos)
        ofn.nFileExtension = WORD(path.size()); // the terminator: no extension
    else if (dot + 1 == name.size())
        ofn.nFileExtension = 0; // the name ends with a dot
    else
        ofn.nFileExtension = WORD(nameAt + dot + 1);
    // The limit is a DWORD but the call takes an int, so it is capped at INT_MAX.
    CopyTextCut(name, ofn.lpstrFileTitle, int(std::min<DWORD>(ofn.nMaxFileTitle, INT_MAX)));
    // Without filters the caller's index is left untouched.
    if (!s.filters.empty())
        ofn.nFilterIndex = DWORD(s.filterIndex);
    // Sets or clears this one flag after the box; the other flags stay as the caller gave them.
    ofn.Flags = s.readOnly ? (ofn.Flags | OFN_READONLY) : (ofn.Flags & ~OFN_READONLY);
    return TRUE;
}

BOOL Run(LPOPENFILENAME ofn, bool save)
{
    LastError() = 0;
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
        LastError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        LastError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    // The controls named in Layout need their window classes before the dialog is created.
    RegisterControlClasses();
    Session s;
    s.ofn = ofn;
    s.save = save;
    s.title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
    s.filters = ParseFilter(ofn->lpstrFilter);
    // An index of 0 or past the end leaves the first filter chosen.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= s.filters.size())
        s.filterIndex = int(ofn->nFilterIndex);
    s.readOnly = (ofn->Flags & OFN_READONLY) != 0;
    // The dialog disables its owner while it runs, so a child window is replaced by its top-level
    // window.
    HWND owner = ofn->hwndOwner ? GetAncestor(ofn->hwndOwner, GA_ROOT) : nullptr;
    INT_PTR result =
        DialogBoxIndirectParam(nullptr, Layout(save), owner, DialogProc, reinterpret_cast<LPARAM>(&s));
    // -1 means that the dialog could not be created, which is kept apart from a cancel, where the
    // error stays 0.
    if (result == -1) {
        LastError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    if (result != IDOK)
        return FALSE;
    return Report(*ofn, s);
}

} // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn)
{
    return Run(ofn, false);
}

BOOL GetSaveFileName(LPOPENFILENAME ofn)
{
    return Run(ofn, true);
}

// Must be asked on the thread that ran the dialog, and before its next one, which resets the
// value.
DWORD CommDlgExtendedError()
{
    return LastError();
}

void SetFileDialogScript(FileDialogScript script)
{
    // An empty script turns scripting off: RunScript then returns at once and leaves the dialog to
    // the user.
    FileScript() = std::move(script);
}

} // namespace win
