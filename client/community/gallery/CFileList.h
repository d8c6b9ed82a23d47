#pragma once
// The chooser's grid of pictures over its owner-drawn, sorted, multi-column list box (control
// 1078, two rows, no stored strings). A fill puts the folder's kept pictures in it in descending
// order of their names; the list box owns the items and frees them. Its owner hands it the list
// box's WM_COMPAREITEM and WM_DELETEITEM.

#include "client/community/gallery/GalleryScan.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/CWnd.h"

#include <functional>
#include <string>

class CFileList : public win::CWnd
{
public:
    static constexpr int kRows = 2;
    // Around each picture: the cell's frame and its gap.
    static constexpr int kCellMargin = 4;

    // Both sizes, or neither (the 48 x 64 default).
    void SetCellSize(int width, int height);
    void SetExactSize(bool exact) { m_rules.exactSize = exact; }
    void SetLibraryMode(bool library) { m_rules.library = library; }
    // The reader of the pictures; null puts the picture library back. It outlives its use.
    void UsePictureFiles(IPictureFiles* files) { m_files = files ? files : &m_libraryFiles; }
    const GalleryScanRules& Rules() const { return m_rules; }

    // Takes over the dialog's control; its rows become the cell's height and a margin.
    bool TakeControl(win::CWnd& dialog, int controlId);
    // The columns the grid shows across; set by the layout.
    void SetColumns(int columns) { m_columns = columns; }
    int Columns() const { return m_columns; }

    void SetFolder(const std::string& folder) { m_folder = folder; }
    const std::string& Folder() const { return m_folder; }
    // The chosen picture's name as the folder spells it; empty when none is chosen.
    const std::string& ChosenFile() const { return m_chosen; }
    // Its name as the grid shows it.
    std::string ChosenShownName() const;
    void ClearChoice() { m_chosen.clear(); }

    // Fills the grid from the folder and chooses its first picture.
    void Fill();
    // The list box's selection becomes the chosen picture.
    void ChooseSelected();

    // The list box's questions, through its owner.
    int CompareItem(const win::COMPAREITEMSTRUCT& item) const;
    void DeleteItem(const win::DELETEITEMSTRUCT& item);
    win::BOOL ReflectDrawItem(win::DRAWITEMSTRUCT* item) override;
    // Ctrl and the right button: the owner asks whether to delete the chosen picture.
    void OnDeleteAsked(std::function<void()> ask) { m_askDelete = std::move(ask); }
    void OnRButtonDown(win::UINT nFlags, win::CPoint point) override;

private:
    GalleryPicture* ItemAt(int index) const;

    GalleryScanRules m_rules;
    std::string m_folder;
    std::string m_chosen;
    int m_columns = 2;
    std::function<void()> m_askDelete;
    LibraryPictureFiles m_libraryFiles;
    IPictureFiles* m_files = &m_libraryFiles;
};
