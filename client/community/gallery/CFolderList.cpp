/*
 * Builds a folder tree on top of the icon list, where each item's key is a pointer to a
 * heap-allocated FolderKey. ShowRoot and ShowPath clear the tree, add the root and the folders
 * below it, and end in Finish, which rebuilds the rows and sets the scroll width. The overrides
 * tell the base list how keys nest, sort, draw and are freed. A click rebuilds the whole tree
 * around the clicked folder, while an expansion only lists that folder's children again.
 */
#include "client/community/gallery/CFolderList.h"

#include "client/community/gallery/GalleryPaths.h"
#include "platform/base/StrCase.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/RoomPaths.h"

#include <algorithm>

namespace {

// An item's key: its name and the path of the folder that holds it; a root has no parent path.
struct FolderKey
{
    std::string name;
    // Empty marks a root, and PathOf, IsParentKey and DrawRow all test for it, so a folder below a
    // root must never be stored without its parent path.
    std::string parentPath;
};

// Undoes the cast made in AddFolder. The reference is valid only until OnItemRemoved deletes the
// key.
const FolderKey& KeyOf(uintptr_t key)
{
    return *reinterpret_cast<const FolderKey*>(key);
}

// Before the row's picture, and between it and the name.
constexpr int kPictureGap = 2;

} // namespace

CFolderList::~CFolderList()
{
    // Once this destructor has ended, virtual calls from the base no longer reach OnItemRemoved
    // here, and the keys left would leak.
    Clear(FALSE);
}

bool CFolderList::Create(win::CWnd& dialog, int placeholderId)
{
    // A dialog run again makes a new tree; the last run's items give their keys back first.
    Clear(FALSE);
    return CIconListView::Create(&dialog, placeholderId, TRUE, 0) != 0;
}

// Needs only the key, not the item's place in the tree, so it also works on an item that was just
// added.
std::string CFolderList::PathOf(const CIconListItem* item)
{
    const FolderKey& key = KeyOf(item->key);
    return key.parentPath.empty() ? key.name : JoinPath(key.parentPath, key.name);
}

CIconListItem* CFolderList::AddFolder(const std::string& name, const std::string& parentPath)
{
    return AddItem(reinterpret_cast<uintptr_t>(new FolderKey{name, parentPath}), FALSE);
}

void CFolderList::ListSubfolders(CIconListItem* item)
{
    // Dropping the old children first keeps a folder that is expanded twice from showing its
    // subfolders twice.
    ClearChildren(item, FALSE);
    const std::string path = PathOf(item);
    for (const std::string& name : Subfolders(path))
        AddFolder(name, path);
}

void CFolderList::Finish()
{
    // OnItemAdded can only raise this value, so without the reset a narrower tree would keep the
    // width of the wider one before it.
    m_widest = 0;
    VisitAll();
    Rebuild();
    list.SetContentWidth(m_widest);
}

// The current path is not touched, so the root is highlighted only if it equals the path set
// earlier.
void CFolderList::ShowRoot(const std::string& root)
{
    Clear(FALSE);
    ListSubfolders(AddFolder(root, {}));
    Finish();
}

// The path must be the root or lie below it; this is not checked. With root "/home/u" and path
// "/home/u/a/b", start is 8, and the loop adds "a" under "/home/u", then "b" under "/home/u/a".
// When path equals root, the loop does not run.
void CFolderList::ShowPath(const std::string& root, const std::string& path)
{
    Clear(FALSE);
    m_currentPath = path;
    CIconListItem* item = AddFolder(root, {});
    std::string at = root;
    // The root "/" already ends in the slash that has to be skipped after any other root.
    size_t start = root == "/" ? 1 : root.size() + 1;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        item = AddFolder(path.substr(start, slash - start), at);
        // Taking the path from PathOf gives the children the very spelling that IsParentKey later
        // compares.
        at = PathOf(item);
        start = slash + 1;
    }
    ListSubfolders(item);
    Finish();
}

void CFolderList::OnItemAdded(CIconListItem* item)
{
    const int width = list.MeasureText(KeyOf(item->key).name) + kIndent * item->level + kPictureGap;
    m_widest = std::max(m_widest, width);
}

// Parents are found by exact comparison of path strings, so both sides have to be joined in the
// same way. A root has no parent whatever the candidate is.
int CFolderList::IsParentKey(uintptr_t key, uintptr_t candidateKey)
{
    const FolderKey& child = KeyOf(key);
    const FolderKey& candidate = KeyOf(candidateKey);
    if (child.parentPath.empty())
        return 0;
    const std::string candidatePath =
        candidate.parentPath.empty() ? candidate.name : JoinPath(candidate.parentPath, candidate.name);
    return candidatePath == child.parentPath ? 1 : 0;
}

// Mode 0 asks only whether the keys are equal and gets 0 or 1; other modes get a signed order. The
// parent path breaks ties: "a" in "/x" and "a" in "/y" give 1 in mode 0 and a negative number
// otherwise.
int CFolderList::CompareKeys(uintptr_t key1, uintptr_t key2, int mode)
{
    const FolderKey& a = KeyOf(key1);
    const FolderKey& b = KeyOf(key2);
    int order = win::CompareNoCase(a.name, b.name);
    if (order == 0)
        order = a.parentPath.compare(b.parentPath);
    if (mode == 0)
        return order == 0 ? 0 : 1;
    return order;
}

void CFolderList::OnItemRemoved(uintptr_t key)
{
    delete reinterpret_cast<FolderKey*>(key);
}

void CFolderList::DrawRow(win::HDC dc, win::RECT& text, CIconListItem* item)
{
    const FolderKey& key = KeyOf(item->key);
    const std::string path = PathOf(item);
    // The highlight follows the current path, not a selection kept by the list.
    const bool current = path == m_currentPath;
    win::RECT row = text;
    win::FillRect(dc, &row, win::GetSysColorBrush(current ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
    // Levels start at 1 for a root: its picture stands 2 pixels in, one at level 3 stands 16 * 2 +
    // 2 = 34 in.
    const int left = int(text.left) + kIndent * (item->level - 1) + kPictureGap;
    const int top = int(text.top + text.bottom - IconStrip::kSide) / 2;
    if (key.parentPath.empty())
        m_roots.Draw(dc, IconStrip::kFixedRootFrame, left, top);
    else
        m_folders.Draw(dc, current ? IconStrip::kOpenFolderFrame : IconStrip::kClosedFolderFrame, left, top);
    const std::string shown = " " + key.name + " ";
    win::SetBkColor(dc, win::GetSysColor(current ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
    win::SetTextColor(dc, win::GetSysColor(current ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_WINDOWTEXT));
    win::RECT name{left + IconStrip::kSide + kPictureGap, text.top, text.right, text.bottom};
    win::DrawText(dc, shown.c_str(), int(shown.size()), &name,
                  win::DT_LEFT | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOPREFIX);
    // The whole row is drawn here.
    text.left = text.right;
}

void CFolderList::OnExpand(CIconListItem* item)
{
    if (m_busy && m_busy())
        return;
    ListSubfolders(item);
    Finish();
}

void CFolderList::OnClick(CIconListItem* item, int, int)
{
    if (m_busy && m_busy())
        return;
    // Both read before the tree is made again without the item.
    const std::string path = PathOf(item);
    const CIconListItem* top = item;
    // Climbs to the ancestor just below the list's own hidden root item; that is the root folder
    // this tree was built from.
    while (top->parent && top->parent != GetRoot())
        top = top->parent;
    const std::string root = PathOf(top);
    ShowPath(root, path);
    // Called last, so the owner already finds the new path in CurrentPath.
    if (m_chosen)
        m_chosen(path);
}
