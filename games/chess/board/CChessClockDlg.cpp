/*
 * Lets the user choose a time control and turns the choice into one signed code. OnInitDialog maps
 * the given code to a radio, the handlers keep m_selected in step with clicks and with focus on
 * the edit, and OnOK maps m_selected back to a code in m_chosen. The answer comes from m_selected
 * and not from the buttons, so a new way to change the choice must set it too.
 */
#include "games/chess/board/CChessClockDlg.h"

#include "games/chess/model/ChessMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/MessageMap.h"

#include <cstdlib>
#include <string>

namespace {

constexpr char kNegativeText[] = "Custom time must be positive !";

struct Preset
{
    int radio;
    int32_t code;
};
// Read in both directions, by RadioOfCode and by OnOK, so a code may stand here once only. A
// custom time of 30 therefore comes back as the Active radio when the dialog is opened again.
constexpr Preset kPresets[] = {
    {CChessClockDlg::kNoClockRadio, 0},        {CChessClockDlg::kBlitzRadio, 5},
    {CChessClockDlg::kActiveRadio, 30},        {CChessClockDlg::kRapidRadio, 60},
    {CChessClockDlg::kCompetition40Radio, -2}, {CChessClockDlg::kCompetition30Radio, -1},
};

} // namespace

CChessClockDlg::CChessClockDlg(win::CWnd* parent, int32_t presetCode, bool editable)
    : CGameMessageDlg(kDialogId, parent), m_code(presetCode), m_editable(editable)
{
}

int CChessClockDlg::RadioOfCode(int32_t presetCode)
{
    for (const Preset& preset : kPresets)
        if (preset.code == presetCode)
            return preset.radio;
    // A code outside the table is a custom number: 45 selects the custom radio, and OnInitDialog
    // writes 45 into the edit.
    return kCustomRadio;
}

const win::MessageMap* CChessClockDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        CGameMessageDlg::GetMessageMap(),
        {
            win::MapCommandRange(kNoClockRadio, kCompetition40Radio, &CChessClockDlg::OnRadio),
            win::MapControl(win::EN_SETFOCUS, kCustomEdit, &CChessClockDlg::OnCustomFocus),
            win::MapControl(win::EN_CHANGE, kCustomEdit, &CChessClockDlg::OnCustomChange),
        });
    return &map;
}

win::BOOL CChessClockDlg::OnInitDialog()
{
    const win::BOOL focus = CGameMessageDlg::OnInitDialog();
    m_selected = RadioOfCode(m_code);
    if (m_selected == kCustomRadio)
        SetDlgItemText(kCustomEdit, std::to_string(m_code).c_str());
    CheckRadioButton(kNoClockRadio, kCompetition40Radio, m_selected);
    if (!m_editable) {
        if (win::CWnd* cancel = GetDlgItem(win::IDCANCEL))
            cancel->ShowWindow(win::SW_HIDE);
        if (win::CWnd* edit = GetDlgItem(kCustomEdit))
            edit->SendMessage(win::EM_SETREADONLY, 1, 0);
    }
    return focus;
}

void CChessClockDlg::OnRadio(win::UINT id)
{
    if (m_editable)
        m_selected = int(id);
    // A read-only dialog shows the setting again whatever was clicked.
    CheckRadioButton(kNoClockRadio, kCompetition40Radio, m_selected);
}

void CChessClockDlg::OnCustomFocus()
{
    // Entering the edit selects the custom radio; otherwise OnOK would ignore the typed number and
    // answer with the preset selected before.
    if (m_editable)
        OnRadio(kCustomRadio);
}

void CChessClockDlg::OnCustomChange()
{
    // The replacement text equals the limit and is not above it, so a change notice it causes ends
    // here without another replacement.
    if (std::strtol(GetDlgItemText(kCustomEdit).c_str(), nullptr, 10) > chessmsg::kMostMinutes)
        SetDlgItemText(kCustomEdit, std::to_string(chessmsg::kMostMinutes).c_str());
}

void CChessClockDlg::OnOK()
{
    int32_t code = 0;
    if (m_selected == kCustomRadio) {
        const long typed = std::strtol(GetDlgItemText(kCustomEdit).c_str(), nullptr, 10);
        // The number is limited while still a long, so the cast cannot change it. An entry of -50
        // becomes -1 and is refused below; an empty edit parses as 0, the code of the no-clock
        // radio.
        code = int32_t(typed > chessmsg::kMostMinutes ? chessmsg::kMostMinutes : typed < -1 ? -1 : typed);
        // A negative number cannot pass as a custom time, because -1 and -2 are the codes of the
        // two competition presets.
        if (code < 0) {
            // It answers the user's own OK inside this dialog: a modal box is expected here.
            win::MessageBox(GetSafeHwnd(), kNegativeText, nullptr, win::MB_OK | win::MB_ICONSTOP);
            return;
        }
    } else {
        for (const Preset& preset : kPresets)
            if (preset.radio == m_selected)
                code = preset.code;
    }
    // Stored before the base class handles OK, so ChosenCode is valid by the time the dialog ends.
    // A refused entry leaves it untouched.
    m_chosen = code;
    CGameMessageDlg::OnOK();
}
