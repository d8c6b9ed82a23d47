#pragma once
// The picture chooser (dialog 107): the GIF and BMP pictures of a folder as a grid of cells, and
// the file the member chooses. Library mode shows one folder of stock pictures; browse mode adds
// a root box and a folder tree to go to any folder. Every fill of the grid runs in the busy
// state: the controls are disabled and the wait cursor shows until it is done.

#include "client/community/gallery/CDriveCombo.h"
#include "client/community/gallery/CFileList.h"
#include "client/community/gallery/CFolderList.h"
#include "client/room/toursetup/IAvatarGallery.h"
#include "platform/framework/CDialog.h"
#include "resources/ZxStringIds.h"

#include <functional>
#include <string>

class IMessageBoxes;

class CAvatarGalleryDlg : public win::CDialog, public IAvatarGallery
{
public:
    static constexpr win::UINT kTemplate = 107;
    static constexpr int kGrid = 1078, kTree = 1079, kDrives = 1080, kChosenName = 1019,
                         kCurrentFolder = 1040, kFileNameLabel = 1041, kDirectoriesLabel = 1039,
                         kDrivesLabel = 1042, kCustomize = 1081;
    // Posted to itself: fill the grid for the current folder.
    static constexpr win::UINT kFillMessage = 0x500;
    static constexpr unsigned kBlankString = kStrBlank, kInvalidLibraryPath = 469;

    // boxes: the application's, which tell of a library folder that is not there.
    explicit CAvatarGalleryDlg(IMessageBoxes& boxes);

    // ---- IAvatarGallery ----
    using win::CDialog::DoModal;
    // IDOK when a picture was chosen, IDCANCEL otherwise.
    win::INT_PTR DoModal(const AvatarGalleryRequest& request) override;
    // The grid's folder, "/" and the chosen file's name as the folder spells it.
    std::string GetChosenPath() override;
    // The grid's folder when a file is chosen, else empty.
    std::string GetChosenFolder() override;

    CFileList& Grid() { return m_grid; }
    CFolderList& Tree() { return m_tree; }
    CDriveCombo& Drives() { return m_drives; }
    bool IsBusy() const { return m_busy; }
    const std::string& CurrentFolder() const { return m_currentFolder; }

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnGridSelChange();
    void OnGridDoubleClick();
    void OnDriveChange();
    void OnFill(win::WPARAM, win::LPARAM);
    void OnFolderChosen(const std::string& path);
    void AskDelete();
    void EnableControls(bool enable);
    void EnterBusy();
    void LeaveBusy();
    void FillGrid();
    void ShowCurrentFolder();
    void Layout();
    void ShowChosenName();

    IMessageBoxes& m_boxes;
    std::string m_title;
    std::string m_libraryFolder;
    std::string m_browseFolder;
    std::string m_givenFolder; // as the caller wrote it, for the box of a missing stock folder
    std::string m_currentFolder;
    bool m_library = false;
    int m_folderPartWidth = 0;
    bool m_chosen = false;
    CFolderList m_tree;
    CDriveCombo m_drives;
    CFileList m_grid;
    bool m_busy = false;
    win::HCURSOR m_arrowCursor = nullptr;
    win::HCURSOR m_waitCursor = nullptr;
};
