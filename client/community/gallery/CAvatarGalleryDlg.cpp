/*
 * Runs a modal avatar picker, either on one fixed library folder or, when browsing, with a drive
 * list and folder tree beside the grid. DoModal loads the request into the members, OnInitDialog
 * checks the folder, lays out the controls and fills the grid, and the grid keeps the choice that
 * the getters read afterwards. A folder change or a delete enters the busy state and posts
 * kFillMessage; OnFill then reloads the grid and leaves that state. Each EnterBusy must be
 * followed by a FillGrid, or the controls stay disabled.
 */
#include "client/community/gallery/CAvatarGalleryDlg.h"

#include "client/community/gallery/GalleryPaths.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/core/services/IMessageBoxes.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/RoomPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDeleteCaption = "Delete Avatar?";
constexpr const char* kDeleteText = "You are about to delete the following avatar:\n\n";
constexpr const char* kDeleteQuestion = "\n\nAre you sure you want to do this?";
// Below the grid and between the rows of controls.
constexpr int kGap = 6, kLabelHeight = 14, kButtonWidth = 75, kButtonHeight = 23, kDropHeight = 200;

// The child's rectangle in the dialog's client coordinates, the ones MoveWindow expects; all zeros
// when the dialog has no such control.
win::RECT ChildRect(win::HWND dialog, int id)
{
    win::RECT r{};
    if (win::HWND child = win::GetDlgItem(dialog, id)) {
        win::GetWindowRect(child, &r);
        win::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        win::ScreenToClient(dialog, &corners[0]);
        win::ScreenToClient(dialog, &corners[1]);
        r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return r;
}

// Does nothing for an id the dialog lacks, so Layout can place its controls without testing for
// each.
void Place(win::HWND dialog, int id, int x, int y, int width, int height)
{
    if (win::HWND child = win::GetDlgItem(dialog, id))
        win::MoveWindow(child, x, y, width, height, TRUE);
}

void ShowControl(win::HWND dialog, int id, bool show)
{
    if (win::HWND child = win::GetDlgItem(dialog, id))
        win::ShowWindow(child, show ? win::SW_SHOW : win::SW_HIDE);
}

// Whether the text fits the control's client width in the control's font.
bool FitsControl(win::HWND control, const std::string& text)
{
    win::RECT client{};
    win::GetClientRect(control, &client);
    win::HDC dc = win::GetDC(control);
    auto font = reinterpret_cast<win::HFONT>(win::SendMessage(control, win::WM_GETFONT, 0, 0));
    // Without this the text would be measured in the DC's default font. The earlier font is put
    // back before the DC is released.
    win::HGDIOBJ old = font ? win::SelectObject(dc, font) : nullptr;
    win::SIZE size{};
    win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    if (old)
        win::SelectObject(dc, old);
    win::ReleaseDC(control, dc);
    return size.cx <= client.right;
}

} // namespace

CAvatarGalleryDlg::CAvatarGalleryDlg(IMessageBoxes& boxes) : m_boxes(boxes)
{
    m_lpszTemplateName = win::MAKEINTRESOURCE(kTemplate);
}

win::INT_PTR CAvatarGalleryDlg::DoModal(const AvatarGalleryRequest& request)
{
    m_title = request.title;
    m_library = !request.browse;
    // The folder as given is kept beside the resolved one, so the error box still has a path to
    // show when GalleryFolder returns an empty string.
    m_givenFolder = request.folder;
    m_libraryFolder = m_browseFolder = GalleryFolder(request.folder);
    m_currentFolder.clear();
    m_pParentWnd = request.parent;
    m_grid.SetCellSize(request.cellWidth, request.cellHeight);
    m_grid.SetExactSize(request.exactSize);
    m_grid.SetLibraryMode(m_library);
    // Clears what an earlier run left in the grid, since the same dialog object can be run again.
    m_grid.SetFolder({});
    m_grid.ClearChoice();
    return win::CDialog::DoModal();
}

std::string CAvatarGalleryDlg::GetChosenPath()
{
    // Meant for when a file is chosen; AskDelete tests ChosenFile before it calls this.
    return JoinPath(m_grid.Folder(), m_grid.ChosenFile());
}

std::string CAvatarGalleryDlg::GetChosenFolder()
{
    return m_grid.ChosenFile().empty() ? std::string() : m_grid.Folder();
}

const win::MessageMap* CAvatarGalleryDlg::GetMessageMap() const
{
    // Built once and shared by all instances; the base class map is passed in as the one to fall
    // back on.
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::LBN_SELCHANGE, kGrid, &CAvatarGalleryDlg::OnGridSelChange),
            win::MapControl(win::LBN_DBLCLK, kGrid, &CAvatarGalleryDlg::OnGridDoubleClick),
            win::MapControl(win::CBN_SELCHANGE, kDrives, &CAvatarGalleryDlg::OnDriveChange),
            win::MapMessage(kFillMessage, &CAvatarGalleryDlg::OnFill),
        });
    return &map;
}

win::LRESULT CAvatarGalleryDlg::WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    // The grid's list box asks its owner to order and free its items.
    if (message == win::WM_COMPAREITEM && int(wParam) == kGrid)
        return m_grid.CompareItem(*reinterpret_cast<const win::COMPAREITEMSTRUCT*>(lParam));
    // Both messages carry the control's id in wParam. They are answered here because the result
    // must go straight back to the list box: the order of two items above, TRUE for handled here.
    if (message == win::WM_DELETEITEM && int(wParam) == kGrid) {
        m_grid.DeleteItem(*reinterpret_cast<const win::DELETEITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return win::CDialog::WindowProc(message, wParam, lParam);
}

win::BOOL CAvatarGalleryDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    m_chosen = false;
    // A missing library folder ends the dialog before any control is set up, while a missing
    // browse folder is only replaced by a fallback.
    if (m_library && !FolderExists(m_libraryFolder)) {
        m_boxes.ShowInfoBox(kBlankString, kInvalidLibraryPath, kBlankString,
                            m_libraryFolder.empty() ? m_givenFolder : m_libraryFolder);
        EndDialog(win::IDCANCEL);
        return TRUE;
    }
    if (!m_library && !FolderExists(m_browseFolder))
        m_browseFolder = FallbackBrowseFolder();

    m_drives.TakeControl(*this, kDrives);
    // Must be measured before Layout moves the grid. It runs from the grid's right edge to the
    // tree's, gap included: edges at 200 and 350 give 150, of which Layout uses 150 - kGap.
    m_folderPartWidth = ChildRect(m_hWnd, kTree).right - ChildRect(m_hWnd, kGrid).right;
    m_tree.Create(*this, kTree);
    // The callbacks capture this, so the tree and the grid must not call them once the dialog
    // object is gone.
    m_tree.SetBusyTest([this] { return m_busy; });
    m_tree.OnFolderChosen([this](const std::string& path) { OnFolderChosen(path); });
    m_grid.TakeControl(*this, kGrid);
    m_grid.OnDeleteAsked([this] { AskDelete(); });
    m_arrowCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    m_waitCursor = win::LoadCursor(nullptr, win::IDC_WAIT);
    ShowControl(m_hWnd, kCustomize, false);
    SetWindowText(m_title.c_str());
    Layout();
    CentreOnDesktop(m_hWnd);

    if (m_library) {
        m_currentFolder = m_libraryFolder;
    } else {
        m_currentFolder = m_browseFolder;
        const std::vector<std::string> roots = GalleryRoots();
        // The root is worked out from the folder, so the drive list and the tree open on the same
        // drive.
        const std::string root = RootOf(m_currentFolder, roots);
        m_drives.Fill(roots, root);
        m_tree.ShowPath(root, m_currentFolder);
    }
    m_grid.SetFolder(m_currentFolder);
    ShowCurrentFolder();
    // The first fill runs directly instead of through kFillMessage, so the grid is loaded before
    // this method returns.
    EnterBusy();
    FillGrid();
    return TRUE;
}

void CAvatarGalleryDlg::Layout()
{
    const win::RECT grid = ChildRect(m_hWnd, kGrid);
    const GalleryScanRules& rules = m_grid.Rules();
    const int cellWidth = rules.cellWidth + CFileList::kCellMargin;
    const int cellHeight = rules.cellHeight + CFileList::kCellMargin;
    // Whole columns that fit the template's grid, at least two. A grid 250 wide with cells of 80,
    // margin included, gets 3 columns, and gridWidth below becomes 240.
    const int columns = std::max(2, int(grid.right - grid.left) / cellWidth);
    m_grid.SetColumns(columns);
    const int margin = grid.left, top = grid.top;
    const int gridWidth = cellWidth * columns;
    // Room for a horizontal scroll bar is added so that it does not cover the last row.
    const int gridHeight = cellHeight * CFileList::kRows + win::GetSystemMetrics(win::SM_CYHSCROLL) + 4;
    Place(m_hWnd, kGrid, margin, top, gridWidth, gridHeight);

    // The folder part stands right of the grid, as tall as it.
    const int partLeft = margin + gridWidth + kGap;
    // The lower bound of 1 here and for the tree's height keeps a small template from giving zero
    // or negative sizes.
    const int partWidth = std::max(1, m_folderPartWidth - kGap);
    const int gridBottom = top + gridHeight;
    Place(m_hWnd, kDirectoriesLabel, partLeft, top, partWidth, kLabelHeight);
    Place(m_hWnd, kCurrentFolder, partLeft, top + kLabelHeight, partWidth, kLabelHeight);
    const int drivesTop = gridBottom - kButtonHeight;
    const int treeTop = top + 2 * kLabelHeight + 2;
    m_tree.list.MoveWindow(partLeft, treeTop, partWidth, std::max(1, drivesTop - kLabelHeight - treeTop - 2));
    Place(m_hWnd, kDrivesLabel, partLeft, drivesTop - kLabelHeight, partWidth, kLabelHeight);
    // A combo box's height includes its dropped list, so this is kDropHeight, while drivesTop
    // allows only for the closed box.
    Place(m_hWnd, kDrives, partLeft, drivesTop, partWidth, kDropHeight);
    for (int id : {kDirectoriesLabel, kCurrentFolder, kDrivesLabel, kDrives})
        ShowControl(m_hWnd, id, !m_library);
    if (m_tree.list.m_hWnd)
        m_tree.list.ShowWindow(m_library ? win::SW_HIDE : win::SW_SHOW);

    // Below: the file name across the grid's width, then the buttons at the right.
    const int contentRight = m_library ? margin + gridWidth : partLeft + partWidth;
    const int nameTop = gridBottom + kGap;
    Place(m_hWnd, kFileNameLabel, margin, nameTop + 3, 60, kLabelHeight);
    Place(m_hWnd, kChosenName, margin + 62, nameTop, gridWidth - 62, kLabelHeight + 6);
    const int buttonsTop = nameTop + kLabelHeight + 6 + kGap;
    Place(m_hWnd, win::IDCANCEL, contentRight - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
    Place(m_hWnd, win::IDOK, contentRight - 2 * kButtonWidth - kGap, buttonsTop, kButtonWidth, kButtonHeight);

    win::RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    // SetWindowPos takes the outer size, so the frame and caption are added to the client size
    // wanted: a window 406 wide with a client 400 wide adds 6.
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(nullptr, 0, 0, contentRight + margin + frameWidth,
                 buttonsTop + kButtonHeight + margin + frameHeight,
                 win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CAvatarGalleryDlg::ShowCurrentFolder()
{
    if (m_library)
        return;
    win::HWND control = win::GetDlgItem(m_hWnd, kCurrentFolder);
    // ShortenPath tries its candidates through this callback, which measures them against the
    // label's real width and font.
    const std::string shown = ShortenPath(
        m_currentFolder, [control](const std::string& text) { return FitsControl(control, text); });
    SetDlgItemText(kCurrentFolder, shown.c_str());
}

void CAvatarGalleryDlg::ShowChosenName()
{
    SetDlgItemText(kChosenName, m_grid.ChosenShownName().c_str());
}

void CAvatarGalleryDlg::EnableControls(bool enable)
{
    // Cancel is disabled as well. The tree is handled separately below, through its own window
    // object.
    for (int id : {kGrid, kDrives, int(win::IDOK), int(win::IDCANCEL), kCustomize})
        if (win::HWND child = win::GetDlgItem(m_hWnd, id))
            win::EnableWindow(child, enable ? TRUE : FALSE);
    if (m_tree.list.m_hWnd)
        m_tree.list.EnableWindow(enable ? TRUE : FALSE);
}

void CAvatarGalleryDlg::EnterBusy()
{
    // The flag is what the tree's busy test reads, so it is set before the controls are disabled.
    m_busy = true;
    EnableControls(false);
    win::SetCursor(m_waitCursor);
}

void CAvatarGalleryDlg::LeaveBusy()
{
    // Clicks made while the grid filled are dropped, not taken as choices afterwards.
    win::MSG pending;
    // A null window takes the mouse messages of every window on this thread. This must come before
    // the controls are enabled, or the waiting clicks would reach them.
    while (win::PeekMessage(&pending, nullptr, win::WM_MOUSEFIRST, win::WM_MOUSELAST, win::PM_REMOVE)) {
    }
    EnableControls(true);
    win::SetCursor(m_arrowCursor);
    m_busy = false;
}

void CAvatarGalleryDlg::FillGrid()
{
    m_grid.Fill();
    ShowChosenName();
    LeaveBusy();
}

void CAvatarGalleryDlg::OnFill(win::WPARAM, win::LPARAM)
{
    // The folder is set again even if unchanged, because a delete also arrives here without having
    // touched it.
    m_grid.SetFolder(m_currentFolder);
    FillGrid();
}

void CAvatarGalleryDlg::OnFolderChosen(const std::string& path)
{
    m_currentFolder = path;
    m_grid.SetFolder(path);
    m_grid.ClearChoice();
    ShowCurrentFolder();
    SetDlgItemText(kChosenName, "");
    // The fill is posted, not called, so the tree's callback returns first. Until it runs, the
    // grid is on the new folder with no choice and the name field is empty.
    EnterBusy();
    PostMessage(kFillMessage);
}

void CAvatarGalleryDlg::OnDriveChange()
{
    // With no drive selected the tree stays as it is.
    const std::string root = m_drives.Selected();
    if (!root.empty())
        m_tree.ShowRoot(root);
}

void CAvatarGalleryDlg::OnGridSelChange()
{
    m_grid.ChooseSelected();
    ShowChosenName();
}

void CAvatarGalleryDlg::OnGridDoubleClick()
{
    // The choice is taken from the selection first; if that gives no file, the dialog stays open.
    m_grid.ChooseSelected();
    if (m_grid.ChosenFile().empty())
        return;
    m_chosen = true;
    EndDialog(win::IDOK);
}

void CAvatarGalleryDlg::OnOK()
{
    // OK with nothing chosen counts as Cancel, so a caller that gets IDOK can rely on a chosen
    // file.
    if (m_grid.ChosenFile().empty()) {
        EndDialog(win::IDCANCEL);
        return;
    }
    m_chosen = true;
    EndDialog(win::IDOK);
}

void CAvatarGalleryDlg::AskDelete()
{
    if (m_grid.ChosenFile().empty())
        return;
    // The path is copied before the box opens, so the file deleted is the one named in the
    // question.
    const std::string path = GetChosenPath();
    const std::string text = kDeleteText + path + kDeleteQuestion;
    // Anything but Yes keeps the file, including a box that could not be shown.
    if (win::MessageBox(m_hWnd, text.c_str(), kDeleteCaption, win::MB_YESNO | win::MB_ICONQUESTION) !=
        win::IDYES)
        return;
    std::error_code error;
    // Deletes directly, without the Recycle Bin. The error_code overload reports a failure there
    // instead of throwing.
    std::filesystem::remove(path, error);
    // A file that would not go is shown again; the grid is reloaded all the same.
    EnterBusy();
    PostMessage(kFillMessage);
}
