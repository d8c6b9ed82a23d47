#pragma once
// The chooser's folder tree, an icon list over the rectangle of control 1079: a root, the
// folders of the current path below it, each 16 pixels further in, and the subfolders of the
// current folder. Choosing a folder makes it the current one, shows it opened and hands its
// path to the owner.

#include "client/community/gallery/IconStrip.h"
#include "client/room/lists/CIconListView.h"

#include <functional>
#include <string>

class CFolderList : public CIconListView
{
public:
    static constexpr int kIndent = 16;

    // Clears the tree first, so that every item's key is freed here.
    ~CFolderList() override;

    // The tree over the dialog's placeholder control.
    bool Create(win::CWnd& dialog, int placeholderId);
    // While busy says so, expanding and choosing do nothing.
    void SetBusyTest(std::function<bool()> busy) { m_busy = std::move(busy); }
    // Called with the path of a folder the member chooses.
    void OnFolderChosen(std::function<void(const std::string&)> chosen) { m_chosen = std::move(chosen); }

    // The root alone with its subfolders.
    void ShowRoot(const std::string& root);
    // The root, every folder from it down to path, and the subfolders of path.
    void ShowPath(const std::string& root, const std::string& path);
    const std::string& CurrentPath() const { return m_currentPath; }
    // The full path of an item of the tree.
    static std::string PathOf(const CIconListItem* item);

    // ---- The icon list's operations ----
    void OnItemAdded(CIconListItem* item) override;
    int IsParentKey(uintptr_t key, uintptr_t candidateKey) override;
    int CompareKeys(uintptr_t key1, uintptr_t key2, int mode) override;
    void OnItemRemoved(uintptr_t key) override;
    void DrawRow(win::HDC dc, win::RECT& text, CIconListItem* item) override;
    void OnExpand(CIconListItem* item) override;
    void OnClick(CIconListItem* item, int x, int y) override;

private:
    CIconListItem* AddFolder(const std::string& name, const std::string& parentPath);
    void ListSubfolders(CIconListItem* item);
    void Finish();

    std::string m_currentPath;
    int m_widest = 0;
    std::function<bool()> m_busy;
    std::function<void(const std::string&)> m_chosen;
    IconStrip m_folders{IconStrip::kFoldersBitmap};
    IconStrip m_roots{IconStrip::kRootsBitmap};
};
