#pragma once
// What a places list asks of the places manager that holds it: the status bar's row texts, the
// Find dialog, and hiding and closing the manager after Go.

#include <string>

class IPlacesListOwner
{
public:
    virtual ~IPlacesListOwner() = default;
    // A row's text (sticky: it stands) in the status bar; the row-text flag is then set.
    virtual void SetStatus(const std::string& text, bool sticky) = 0;
    // The status bar shows a row's text rather than the welcome text.
    virtual bool IsRowTextShown() = 0;
    // Opens or raises the Find dialog.
    virtual void OnSearch() = 0;
    // Go: the manager hides at once and closes when its messages are next handled.
    virtual void HideAndClose() = 0;
};
