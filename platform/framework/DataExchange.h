#pragma once
// Dialog data exchange: the DDX_ functions move a field between a member and a control in the
// direction the exchange says; the DDV_ functions check a field just read (and on loading set
// the limits a control can enforce itself).
//
// A failed check tells the user with the framework's message (strings from 61440 up, through
// AfxMessageBox), puts the focus back on the control at fault (selecting an edit's text) and
// marks the exchange failed: every later DDX_/DDV_ of the same exchange does nothing, and
// UpdateData answers FALSE. Fields read before the failure keep their new values.

#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWnd.h"

#include <string>

namespace win {

// The framework's message strings that data exchange and the application show.
constexpr UINT AFX_IDP_PARSE_INT = 0xF108;          // 61704 "Please enter an integer."
constexpr UINT AFX_IDP_PARSE_REAL = 0xF109;         // 61705 "Please enter a number."
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF10A;    // 61706 ... between %1 and %2.
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF10B;   // 61707 ... number between %1 and %2.
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF10C;  // 61708 ... no more than %1 characters.
constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF10D; // 61709 "Please select a button."
constexpr UINT AFX_IDP_PARSE_BYTE = 0xF10E;         // 61710 ... between 0 and 255.

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members, with checks
    CWnd* m_pDlgWnd;         // the dialog (or page) whose controls are exchanged

    // The control nIDC of the dialog, remembered as the one a following check concerns; null
    // (and the exchange failed) when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed; on saving, the focus goes back to the last prepared control.
    void Fail();
    BOOL Failed() const { return m_bFailed; }

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

private:
    BOOL m_bFailed = FALSE;
};

// ---- Exchanges ---------------------------------------------------------------------------------
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value); // also DWORD, the same type here
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// A check box: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A group of radio buttons from nIDC (the group's first button) to the next WS_GROUP: the index of
// the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// List and combo boxes: the selected index (-1 for none) or the selected item's text (on
// loading, the first item that starts with the text is selected; an empty text selects none).
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// The combo box's edit text (or the selected item of a drop-down list).
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);
// Binds a control of the dialog to a window object (once; it then takes the control's messages).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// ---- Checks --------------------------------------------------------------------------------------
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
// On loading: the text limit of the edit (or combo box) just exchanged; on saving: a longer text fails.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);

} // namespace win
