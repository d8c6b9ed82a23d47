#pragma once
// Property sheets: a dialog holding a tab control, one page at a time and the standard buttons
// (OK, Cancel, Apply, Help). Pages are child dialogs made from their templates when they are
// first shown; they learn of page changes, OK, Apply and Cancel through WM_NOTIFY (PSHNOTIFY)
// and answer through DWLP_MSGRESULT. The sheet is an ordinary dialog window: the standard
// buttons' commands reach its own window procedure, which an application may subclass.

#include "platform/controls/CommonControls.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

// Modal (the default): runs the sheet until OK (IDOK) or Cancel (IDCANCEL), with the owner's
// top-level window disabled meanwhile; -1 when the sheet could not be made.
// PSH_MODELESS: answers the sheet's window; the caller's loop passes its messages through
// PSM_ISDIALOGMESSAGE and destroys the sheet once PSM_GETCURRENTPAGEHWND answers null (after
// OK or Cancel).
INT_PTR PropertySheet(const PROPSHEETHEADER* header);

// A page made once and added to sheets by handle (PROPSHEETHEADER::phpage, PSM_ADDPAGE). A page
// given to a sheet belongs to it; one never given is freed with DestroyPropertySheetPage.
HPROPSHEETPAGE CreatePropertySheetPage(const PROPSHEETPAGE* page);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);

// What a modal sheet showed once it was up.
struct PropertySheetShown
{
    HWND sheet = nullptr;
    std::string caption;
    std::vector<std::string> pages; // tab titles, in order
    int current = -1;               // index of the page shown
    struct Button
    {
        int id = 0;
        std::string text;
        bool visible = false;
        bool enabled = false;
    };
    std::vector<Button> buttons; // OK, Cancel, Apply, Help, as the sheet holds them
    const Button* find(int id) const;
};

// Called once each modal sheet is up, inside its loop; it acts on the sheet through its window
// (PSM_ messages, the pages' controls). A sheet still open afterwards is left to the keyboard
// and mouse. Null removes the script.
using PropertySheetScript = std::function<void(const PropertySheetShown&)>;
void SetPropertySheetScript(PropertySheetScript script);

} // namespace win
