/*
 * Lets the user edit alerts held in one array, indexed by Alert, with kControls giving the control
 * ids for the same index. The constructor loads the array from the settings, Fill shows it and
 * Read takes the controls back into it. Once the page is open, Read runs before any further Fill,
 * so that screen and array agree. Check reads the controls a last time and Write stores what the
 * array then holds, so Check has to come first.
 */
#include "buddylist/dialogs/CAlertsPage.h"

#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/KestoStrings.h"
#include "buddylist/dialogs/CEditNameDlgs.h"
#include "buddylist/dialogs/FileChoice.h"
#include "platform/controls/Controls.h"

CAlertsPage::CAlertsPage(const CIniSettings& s) : win::CPropertyPage(kTemplate)
{
    m_alerts[NewMessage] = {s.GetBlinkOnMessage(), s.GetBeepIM(), s.GetMessageAlertFile()};
    m_alerts[PeopleEntry] = {s.GetBlinkOnPeopleEntry(), s.GetBeepBuddy(), s.GetPeopleEntryAlertFile()};
    m_alerts[ConfMessage] = {s.GetBlinkOnConfMessage(), s.GetBeepConfIM(), s.GetConfMessageAlertFile()};
    m_alerts[PeopleExit] = {s.GetBlinkOnPeopleExit(), s.GetBeepPeopleExit(), s.GetPeopleExitAlertFile()};
}

win::BOOL CAlertsPage::OnInitDialog()
{
    win::CPropertyPage::OnInitDialog();
    Fill();
    return TRUE;
}

void CAlertsPage::Fill()
{
    for (int alert = 0; alert < AlertCount; ++alert) {
        const Controls& c = kControls[alert];
        const Values& v = m_alerts[alert];
        CheckDlgButton(c.blink, v.blink ? win::BST_CHECKED : win::BST_UNCHECKED);
        CheckDlgButton(c.play, v.play ? win::BST_CHECKED : win::BST_UNCHECKED);
        SetDlgItemText(c.file, v.file.c_str());
        // People Exit stays as the template made it: hidden.
        if (alert == PeopleExit)
            continue;
        // The file field and its browse button are usable only while the sound is switched on.
        for (int id : {c.file, c.browse})
            if (win::CWnd* control = GetDlgItem(id))
                control->EnableWindow(v.play != 0);
    }
}

void CAlertsPage::Read()
{
    for (int alert = 0; alert < AlertCount; ++alert) {
        const Controls& c = kControls[alert];
        m_alerts[alert] = {IsDlgButtonChecked(c.blink) == win::BST_CHECKED,
                           IsDlgButtonChecked(c.play) == win::BST_CHECKED, GetDlgItemText(c.file)};
    }
}

win::BOOL CAlertsPage::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::HIWORD(wParam) == win::BN_CLICKED) {
        const int id = win::LOWORD(wParam);
        for (int alert = 0; alert < AlertCount; ++alert) {
            if (id == kControls[alert].play && alert != PeopleExit) {
                // Fill rewrites the controls of all alerts, so Read must come first or text typed
                // since the last Read would be lost. The visible effect is that the file and
                // browse controls follow the play box.
                Read();
                Fill();
            } else if (id == kControls[alert].browse) {
                Browse(Alert(alert));
                // The click is used up here and does not reach the base class, unlike a click on a
                // play box.
                return TRUE;
            }
        }
    }
    return win::CPropertyPage::OnCommand(wParam, lParam);
}

void CAlertsPage::Browse(Alert alert)
{
    // Pairs of label and pattern, each part closed by a NUL; the literal's own final NUL adds the
    // second one that ends the list.
    static const char kFilter[] = "WAV Files (*.wav)\0*.wav\0All Files (*.*)\0*.*\0";
    Read();
    std::string file;
    if (AskFileName(m_hWnd, true, kFilter, "wav", file))
        m_alerts[alert].file = file;
    Fill();
}

bool CAlertsPage::Check()
{
    Read();
    const struct
    {
        Alert alert;
        uint32_t refusal;
    } kChecked[] = {{PeopleEntry, kesto::IDS_PEOPLE_ENTRY_SOUND}, {NewMessage, kesto::IDS_NEW_MESSAGE_SOUND}};
    // The order decides which box is seen: with both files missing, only the People Entry one
    // appears. A conference message may be set to play with no file named.
    for (const auto& check : kChecked) {
        if (m_alerts[check.alert].play && m_alerts[check.alert].file.empty()) {
            ShowListEditBox(m_hWnd, check.refusal);
            return false;
        }
    }
    return true;
}

void CAlertsPage::Write(CIniSettings& s) const
{
    s.SetBlinkOnMessage(m_alerts[NewMessage].blink);
    s.SetBeepIM(m_alerts[NewMessage].play);
    s.SetMessageAlertFile(m_alerts[NewMessage].file);
    s.SetBlinkOnPeopleEntry(m_alerts[PeopleEntry].blink);
    s.SetBeepBuddy(m_alerts[PeopleEntry].play);
    s.SetPeopleEntryAlertFile(m_alerts[PeopleEntry].file);
    s.SetBlinkOnConfMessage(m_alerts[ConfMessage].blink);
    s.SetBeepConfIM(m_alerts[ConfMessage].play);
    s.SetConfMessageAlertFile(m_alerts[ConfMessage].file);
    s.SetBlinkOnPeopleExit(m_alerts[PeopleExit].blink);
    s.SetBeepPeopleExit(m_alerts[PeopleExit].play);
    s.SetPeopleExitAlertFile(m_alerts[PeopleExit].file);
}
