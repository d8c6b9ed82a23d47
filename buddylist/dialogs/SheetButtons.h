#pragma once
// kesto's sheets show only OK and Cancel: Help and Apply go, Cancel takes Apply's place and OK
// Cancel's.

namespace win {
class CPropertySheet;
}

void PlaceSheetButtons(win::CPropertySheet& sheet);
