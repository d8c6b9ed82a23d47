/*
 * Moves values between a dialog's controls and variables, in the direction set by
 * m_bSaveAndValidate, and checks the values read. A DDX_ function gets its control through the
 * exchange object, which remembers it as the last one; the work is then done by shared helpers for
 * text, numbers, list items or plain messages. The DDV_ functions take no control id: a failure
 * goes to the remembered control, so a check must come right after the exchange of its field. The
 * failed flag is never cleared here, so each pass needs a new CDataExchange.
 */
#include "platform/framework/DataExchange.h"

#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace win {

// ---- The exchange -------------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND control = ::win::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!control) {
        // Sets the flag without calling Fail, so the focus does not jump to the previously
        // prepared control, which is not at fault. This happens on loading as well as on saving.
        m_bFailed = TRUE;
        return nullptr;
    }
    m_hWndLastControl = control;
    // Clears what an earlier edit left behind; otherwise Fail would send an edit message to a
    // control of another kind.
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which resets this flag.
    m_bEditLastControl = control != nullptr;
    return control;
}

void CDataExchange::Fail()
{
    // The focus moves only on saving, when the user has something to correct. The control may have
    // been destroyed since it was prepared, for instance while a message box was open.
    if (m_bSaveAndValidate && m_hWndLastControl && ::win::IsWindow(m_hWndLastControl)) {
        ::win::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::win::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    m_bFailed = TRUE;
}

namespace {

std::string TextOf(HWND control)
{
    // The reported length leaves out the terminator, hence the extra byte, and it may exceed the
    // real length. The string is therefore cut to the count actually copied.
    int n = ::win::GetWindowTextLength(control);
    std::string text(size_t(n) + 1, '\0');
    n = ::win::GetWindowText(control, text.data(), n + 1);
    text.resize(size_t(n < 0 ? 0 : n));
    return text;
}

// Strips spaces and tabs only. For two spaces, "12" and one space, b is 2 and e is 3, so substr(2,
// 2) gives "12".
std::string Trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A whole decimal number in [lo, hi], blanks around it allowed.
template <typename T> bool ParseNumber(const std::string& text, T& out)
{
    std::string s = Trimmed(text);
    // An unsigned type refuses a leading minus outright; the range test below would reject "-5"
    // but let "-0" through.
    if (s.empty() || (!std::numeric_limits<T>::is_signed && s[0] == '-'))
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // *end catches anything left after the digits, as in "12a", and also text with no digits, such
    // as "-". The limits are those of T, so "300" fails for a BYTE. On failure out is not touched.
    if (errno || *end || v < (long long)std::numeric_limits<T>::min() ||
        v > (long long)std::numeric_limits<T>::max())
        return false;
    out = T(v);
    return true;
}

// Chosen over the template for double, as a plain function wins when both match exactly.
bool ParseNumber(const std::string& text, double& out)
{
    std::string s = Trimmed(text);
    if (s.empty())
        return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Rejects infinities and NaN, whether typed as words or produced by overflow, as with "1e999".
    if (*end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

template <typename T> std::string NumberText(T v)
{
    // A BYTE is promoted to int here, so 65 reads "65" and not "A".
    return std::to_string(v);
}

std::string NumberText(double v)
{
    char buf[64];
    // Up to 15 significant digits without trailing zeros: 0.1 shows as "0.1" and 2.0 as "2". A
    // value that needs more digits comes back slightly changed when the text is read again.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The control of an exchange that has not failed yet, or null.
HWND Prepare(CDataExchange* pDX, int nIDC, bool edit)
{
    if (pDX->Failed())
        return nullptr;
    return edit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC);
}

// A number in an edit; text that does not read as one shows the prompt and fails the exchange.
template <typename T> void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt)
{
    HWND control = Prepare(pDX, nIDC, true);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ::win::SetWindowText(control, NumberText(value).c_str());
        return;
    }
    // Parsing goes to a local variable, so the caller's value stays as it was when the text is
    // rejected.
    T parsed{};
    if (!ParseNumber(TextOf(control), parsed)) {
        // The box comes before Fail, so that the focus set by Fail is not lost again when the box
        // closes.
        AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = parsed;
}

// A value a control reads back with one message and takes with another.
void ExchangeByMessage(CDataExchange* pDX, int nIDC, int& value, UINT getMessage, UINT setMessage)
{
    HWND control = Prepare(pDX, nIDC, false);
    if (!control)
        return;
    // For list and combo boxes -1 works both ways: it is read when nothing is selected, and it
    // clears the selection when sent.
    if (pDX->m_bSaveAndValidate)
        value = int(::win::SendMessage(control, getMessage, 0, 0));
    else
        ::win::SendMessage(control, setMessage, WPARAM(value), 0);
}

template <typename T> void CheckRange(CDataExchange* pDX, T value, T lo, T hi, UINT nIDS)
{
    // Both bounds are allowed values. On loading nothing is checked, so a value out of range is
    // shown without complaint.
    if (pDX->Failed() || !pDX->m_bSaveAndValidate || (value >= lo && value <= hi))
        return;
    std::string text = AfxFormatString2(nIDS, NumberText(lo), NumberText(hi));
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION, nIDS);
    pDX->Fail();
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    HWND control = Prepare(pDX, nIDC, true);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = TextOf(control);
    else
        ::win::SetWindowText(control, value.c_str());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}

// There is no string of its own for a positive integer; the integer prompt serves.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    // The limits of BYTE do the range check: "255" is accepted, while "256" brings up the prompt.
    ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_BYTE);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeNumber(pDX, nIDC, value, AFX_IDP_PARSE_REAL);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeByMessage(pDX, nIDC, value, BM_GETCHECK, BM_SETCHECK);
}
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = Prepare(pDX, nIDC, false);
    if (!control)
        return;
    // Stays -1 when the loop finds no checked button.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // The group runs from its first button to the window before the next WS_GROUP.
    for (HWND button = control; button; button = ::win::GetWindow(button, GW_HWNDNEXT)) {
        DWORD style = DWORD(::win::GetWindowLong(button, GWL_STYLE));
        // The first button normally carries WS_GROUP itself, so it must not end its own group.
        if (button != control && (style & WS_GROUP))
            break;
        // Other controls inside the group are passed over without using up an index: with a
        // button, a label and a button, the second button is number 1.
        if (!(::win::SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::win::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::win::SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

namespace {

std::string ListText(HWND control, UINT lenMessage, UINT textMessage, int index)
{
    // The length is asked for first because the text message takes no buffer size and would write
    // past a buffer that is too short. A negative length means there is no such item.
    LRESULT n = ::win::SendMessage(control, lenMessage, WPARAM(index), 0);
    if (n < 0)
        return {};
    std::string text(size_t(n) + 1, '\0');
    n = ::win::SendMessage(control, textMessage, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(n < 0 ? 0 : n));
    return text;
}

// The text of a list's selected item; empty with none selected.
std::string SelectedText(HWND control, UINT selMessage, UINT lenMessage, UINT textMessage)
{
    int sel = int(::win::SendMessage(control, selMessage, 0, 0));
    return sel < 0 ? std::string() : ListText(control, lenMessage, textMessage, sel);
}

// Selects the first item that starts with value; with an empty value, or none found, the list is
// left with no selection and the answer is false.
static_assert(LB_ERR == CB_ERR);
bool SelectByText(HWND control, UINT selectMessage, UINT setSelMessage, const std::string& value)
{
    // Starting at -1 searches the whole list from the top. The match is by prefix and ignores
    // case, so "new" can select "New York".
    LRESULT at = value.empty() ? LB_ERR
                               : ::win::SendMessage(control, selectMessage, WPARAM(-1),
                                                    reinterpret_cast<LPARAM>(value.c_str()));
    if (at != LB_ERR)
        return true;
    ::win::SendMessage(control, setSelMessage, WPARAM(-1), 0);
    return false;
}

} // namespace

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeByMessage(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, std::string& value)
{
    HWND control = Prepare(pDX, nIDC, false);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = SelectedText(control, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
    else
        SelectByText(control, LB_SELECTSTRING, LB_SETCURSEL, value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeByMessage(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value)
{
    HWND control = Prepare(pDX, nIDC, false);
    if (!control)
        return;
    // CBS_DROPDOWNLIST is made of the bits of the other two styles, so the masked value has to be
    // compared as a whole; testing a single bit would confuse the kinds.
    DWORD kind =
        DWORD(::win::GetWindowLong(control, GWL_STYLE)) & (CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST);
    if (pDX->m_bSaveAndValidate) {
        // A drop-down list has no edit to read, so its text comes from the selected item and is
        // empty when none is selected.
        value = kind == CBS_DROPDOWNLIST ? SelectedText(control, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT)
                                         : TextOf(control);
        return;
    }
    // Text no item has stays in the edit of a combo box that has one.
    if (!SelectByText(control, CB_SELECTSTRING, CB_SETCURSEL, value) && kind != CBS_DROPDOWNLIST)
        ::win::SetWindowText(control, value.c_str());
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The same call runs on every load and save, but the binding is made only once. An object that
    // already has a window returns before PrepareCtrl, so the remembered control does not change.
    if (pDX->Failed() || rControl.m_hWnd)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control && !rControl.SubclassWindow(control))
        pDX->Fail();
}

// ---- Checks --------------------------------------------------------------------------------------

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    // The bytes are compared and printed as int.
    CheckRange<int>(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_REAL_RANGE);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    // Works on the control prepared last, so it must follow the DDX_ call for the same field.
    if (pDX->Failed() || !pDX->m_hWndLastControl)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // An edit, or else the edit of a combo box.
        ::win::SendMessage(pDX->m_hWndLastControl, pDX->m_bEditLastControl ? EM_LIMITTEXT : CB_LIMITTEXT,
                           WPARAM(nChars), 0);
        return;
    }
    // Counts bytes, not characters, so a multi-byte character uses up more than one. With a limit
    // of 5, five bytes pass and six fail.
    if (value.size() <= size_t(nChars))
        return;
    std::string text = AfxFormatString1(AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars));
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}

} // namespace win
