/*
 * Fills four edit boxes from a stored copy of the values, holds a box within its limit whenever
 * its text changes and reads the boxes back for the caller. Until the page has a window, reading
 * returns the values it was made with.
 */
#include "client/community/identity/CAboutMe.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "platform/controls/Controls.h"

#include <utility>

namespace {

// Each box and the bytes it holds at most.
constexpr std::pair<int, size_t> kLimits[] = {
    {CAboutMe::kGender, 20},
    {CAboutMe::kHobbies, 100},
    {CAboutMe::kOccupation, 60},
    {CAboutMe::kQuote, 200},
};

} // namespace

CAboutMe::CAboutMe(const Values& values) : win::CPropertyPage(kTemplate), m_values(values) {}

win::BOOL CAboutMe::OnInitDialog()
{
    win::CPropertyPage::OnInitDialog();
    SetDlgItemText(kGender, m_values.gender.c_str());
    SetDlgItemText(kHobbies, m_values.hobbies.c_str());
    SetDlgItemText(kOccupation, m_values.occupation.c_str());
    SetDlgItemText(kQuote, m_values.quote.c_str());
    return TRUE;
}

win::BOOL CAboutMe::OnSetActive()
{
    const win::BOOL result = win::CPropertyPage::OnSetActive();
    // Runs after the base call, so that this placement is the last one applied.
    ApplyPlacement(m_hWnd);
    return result;
}

win::BOOL CAboutMe::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    // A change in box 1061, for example, is held to 100 bytes; the base class still gets the
    // notification.
    if (win::HIWORD(wParam) == win::EN_CHANGE)
        for (const auto& [id, bytes] : kLimits)
            if (id == int(win::LOWORD(wParam)))
                KeepEditWithin(win::GetDlgItem(m_hWnd, id), bytes);
    return win::CPropertyPage::OnCommand(wParam, lParam);
}

CAboutMe::Values CAboutMe::Read() const
{
    if (!m_hWnd)
        return m_values;
    return {GetDlgItemText(kGender), GetDlgItemText(kHobbies), GetDlgItemText(kOccupation),
            GetDlgItemText(kQuote)};
}
