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
        m_bFailed = TRUE;
        return nullptr;
    }
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = control != nullptr;
    return control;
}

void CDataExchange::Fail()
{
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
    int n = ::win::GetWindowTextLength(control);
    std::string text(size_t(n) + 1, '\0');
    n = ::win::GetWindowText(control, text.data(), n + 1);
    text.resize(size_t(n < 0 ? 0 : n));
    return text;
}

std::string Trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A whole decimal number in [lo, hi], blanks around it allowed.
template <typename T> bool ParseInteger(const std::string& text, T& out, bool isSigned)
{
    std::string s = Trimmed(text);
    if (s.empty() || (!isSigned && s[0] == '-'))
        return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < (long long)std::numeric_limits<T>::min() ||
        v > (long long)std::numeric_limits<T>::max())
        return false;
    out = T(v);
    return true;
}

bool ParseDouble(const std::string& text, double& out)
{
    std::string s = Trimmed(text);
    if (s.empty())
        return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

template <typename T> void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    constexpr bool isSigned = std::numeric_limits<T>::is_signed;
    if (!pDX->m_bSaveAndValidate) {
        ::win::SetWindowText(control, std::to_string(value).c_str());
        return;
    }
    T parsed{};
    if (!ParseInteger(TextOf(control), parsed, isSigned)) {
        AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = parsed;
}

std::string DoubleText(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

void FailRange(CDataExchange* pDX, UINT nIDS, const std::string& lo, const std::string& hi)
{
    std::string text = AfxFormatString2(nIDS, lo, hi);
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION, nIDS);
    pDX->Fail();
}

template <typename T> void CheckRange(CDataExchange* pDX, T value, T lo, T hi)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate || (value >= lo && value <= hi))
        return;
    FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, std::to_string(lo), std::to_string(hi));
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = TextOf(control);
    else
        ::win::SetWindowText(control, value.c_str());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}

// There is no string of its own for a positive integer; the integer prompt serves.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    if (pDX->Failed())
        return;
    int wide = value;
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ::win::SetWindowText(control, std::to_string(wide).c_str());
        return;
    }
    if (!ParseInteger(TextOf(control), wide, false) || wide > 255) {
        AfxMessageBox(AFX_IDP_PARSE_BYTE, MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = BYTE(wide);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ::win::SetWindowText(control, DoubleText(value).c_str());
        return;
    }
    double parsed = 0;
    if (!ParseDouble(TextOf(control), parsed)) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = parsed;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = int(::win::SendMessage(control, BM_GETCHECK, 0, 0));
    else
        ::win::SendMessage(control, BM_SETCHECK, WPARAM(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // The group runs from its first button to the window before the next WS_GROUP.
    for (HWND button = control; button; button = ::win::GetWindow(button, GW_HWNDNEXT)) {
        DWORD style = DWORD(::win::GetWindowLong(button, GWL_STYLE));
        if (button != control && (style & WS_GROUP))
            break;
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
    LRESULT n = ::win::SendMessage(control, lenMessage, WPARAM(index), 0);
    if (n < 0)
        return {};
    std::string text(size_t(n) + 1, '\0');
    n = ::win::SendMessage(control, textMessage, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(n < 0 ? 0 : n));
    return text;
}

} // namespace

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        index = int(::win::SendMessage(control, LB_GETCURSEL, 0, 0));
    else
        ::win::SendMessage(control, LB_SETCURSEL, WPARAM(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, std::string& value)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        int sel = int(::win::SendMessage(control, LB_GETCURSEL, 0, 0));
        value = sel < 0 ? std::string() : ListText(control, LB_GETTEXTLEN, LB_GETTEXT, sel);
    } else if (value.empty()) {
        ::win::SendMessage(control, LB_SETCURSEL, WPARAM(-1), 0);
    } else {
        LRESULT at =
            ::win::SendMessage(control, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.c_str()));
        if (at == LB_ERR)
            ::win::SendMessage(control, LB_SETCURSEL, WPARAM(-1), 0);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        index = int(::win::SendMessage(control, CB_GETCURSEL, 0, 0));
    else
        ::win::SendMessage(control, CB_SETCURSEL, WPARAM(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value)
{
    if (pDX->Failed())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    DWORD kind =
        DWORD(::win::GetWindowLong(control, GWL_STYLE)) & (CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST);
    if (pDX->m_bSaveAndValidate) {
        if (kind == CBS_DROPDOWNLIST) {
            int sel = int(::win::SendMessage(control, CB_GETCURSEL, 0, 0));
            value = sel < 0 ? std::string() : ListText(control, CB_GETLBTEXTLEN, CB_GETLBTEXT, sel);
        } else {
            value = TextOf(control);
        }
        return;
    }
    LRESULT at = value.empty() ? CB_ERR
                               : ::win::SendMessage(control, CB_SELECTSTRING, WPARAM(-1),
                                                    reinterpret_cast<LPARAM>(value.c_str()));
    if (at == CB_ERR) {
        ::win::SendMessage(control, CB_SETCURSEL, WPARAM(-1), 0);
        if (kind != CBS_DROPDOWNLIST)
            ::win::SetWindowText(control, value.c_str());
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (pDX->Failed() || rControl.m_hWnd)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control && !rControl.SubclassWindow(control))
        pDX->Fail();
}

// ---- Checks --------------------------------------------------------------------------------------

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckRange<int>(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->Failed() || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, DoubleText(minVal), DoubleText(maxVal));
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    if (pDX->Failed() || !pDX->m_hWndLastControl)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // An edit, or else the edit of a combo box.
        ::win::SendMessage(pDX->m_hWndLastControl, pDX->m_bEditLastControl ? EM_LIMITTEXT : CB_LIMITTEXT,
                           WPARAM(nChars), 0);
        return;
    }
    if (value.size() <= size_t(nChars))
        return;
    std::string text = AfxFormatString1(AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars));
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}

} // namespace win
