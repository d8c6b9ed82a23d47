#pragma once
// The gesture palette: a pop-up tool window listing the gesture files of the gesture folder as a
// grid of their icons, with the name of the gesture under the pointer (else the chosen one) in a
// strip below. A left click chooses or unchooses a gesture and tells the one target set (a chat
// input page, an instant-message dialog or the in-place transfer); Ctrl with the right button
// offers to delete a gesture file; F3 hands over to the companion emoticon palette, F5 rescans.
// The palette holds the mouse capture while it shows, so any click ends with it hidden.
//
// One palette lives in the application, hidden when not in use; its owner creates it, sets its
// folder and its companion. The grid's picture is built once per scan.
//
// Gesture files arrive from other members, so a listed name is never trusted to stay inside the
// folder: names that could leave it are not listed, and the palette opens and deletes a file by
// the name the folder holds.

#include "client/room/gestures/CGestureEntry.h"
#include "client/room/gestures/GesturePaletteLayout.h"
#include "client/room/gestures/GesturePaletteTargets.h"
#include "picture/CDib.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <string>
#include <vector>

class CEmoticonPalette;

class CGesturePalette : public win::CWnd
{
public:
    // The resource numbers the palette takes: its title and the marker of the chosen gesture.
    static constexpr win::UINT kTitleString = 347;
    static constexpr win::WORD kMarkerBitmap = 282;

    CGesturePalette();
    ~CGesturePalette() override;

    // Makes the hidden window and the name font; 1 when the window was made.
    int Create();
    using win::CWnd::Create;
    // Lists the folder's gesture files again (unless it is the folder listed already and force is
    // 0), lays the grid out and builds its picture.
    void SetFolder(const std::string& folder, int force);

    // The target told of choices; setting one empties the other two.
    void SetNotifyWindow(IGestureInputPage* page);
    void SetNotifyTarget(IGestureImDialog* dialog);
    void SetTransferMode(IGestureTransfer* transfer);

    // Opens against a screen rectangle (below or above it, toward the larger space). With
    // openCompanion the companion emoticon palette opens instead, when there is one.
    void ShowAt(const win::RECT& anchor, int openCompanion);
    // ShowAt beside the button that opens it (its window rectangle one pixel in), over folder,
    // with the gesture named chosen; whom it tells is set before.
    void OpenBeside(const win::CWnd& button, const std::string& folder, const std::string& chosen,
                    int openCompanion);
    void Reposition();

    // Chooses the first gesture of that name (case ignored), or none; nobody is told.
    void SelectByName(const std::string& gestureName);
    // Takes the choice back; the transfer, when it is the target, is told.
    void ClearSelection();
    int GetSelectedName(std::string& out) const;
    // The chosen file's name without folder and extension.
    int GetSelectedTitle(std::string& out) const;
    // The file name of the first gesture of that name (case ignored) that was read; 0 and out
    // unchanged when there is none. A received gesture name reaches a file only this way.
    int FindGesture(const std::string& gestureName, std::string& fileName) const;

    // Set by the owners: the emoticon palette F3 opens (not owned), and the window it is handed
    // when it opens (the input page's chat line).
    CEmoticonPalette* companion = nullptr;
    win::HWND companionReturn = nullptr;

    const std::string& Folder() const { return m_folder; }
    const std::vector<std::unique_ptr<CGestureEntry>>& Entries() const { return m_entries; }
    const GesturePaletteLayout& Layout() const { return m_layout; }
    const std::vector<int>& Cells() const { return m_cells; }
    int Selection() const { return m_selection; }
    int Hover() const { return m_hover; }
    win::COLORREF FaceColor() const { return m_faceColor; }
    bool IsCreated() const { return m_created; }

    void OnPaint() override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonUp(win::UINT nFlags, win::CPoint point) override;
    void OnRButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnKeyDown(win::UINT nChar, win::UINT nRepCnt, win::UINT nFlags) override;
    void OnClose() override;
    void OnActivateApp(win::BOOL bActive, win::DWORD dwThreadID) override;

private:
    void ScanFolder();
    void BuildPreview();
    void FreePreview();
    void Close();
    void OpenCompanion();
    void NotifyChoice();
    void AskToDelete();
    std::string PathOf(const CGestureEntry& entry) const;
    void PaintSelectedCell(win::HDC hdc);
    void PaintNameStrip(win::HDC hdc);

    std::string m_folder;
    std::vector<std::unique_ptr<CGestureEntry>> m_entries;
    GesturePaletteLayout m_layout;
    std::vector<int> m_cells;
    int m_selection = -1;
    int m_hover = -1;
    win::RECT m_anchorRect{};
    win::HFONT m_font = nullptr;
    win::HBITMAP m_preview = nullptr;
    win::COLORREF m_faceColor = 0;
    std::unique_ptr<CDib> m_marker;
    bool m_created = false;
    bool m_showMarker = true;
    IGestureInputPage* m_notifyWindow = nullptr;
    IGestureImDialog* m_notifyIm = nullptr;
    IGestureTransfer* m_transfer = nullptr;
};
