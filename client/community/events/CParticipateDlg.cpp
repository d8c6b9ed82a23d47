/*
 * Lets an audience member type a contribution and send it under one of the event's labels, each
 * label having its own button. LayOutButtons makes those buttons from m_labels with consecutive
 * ids, and OnOption turns the id back into an option number. That id arithmetic ties the layout,
 * the message map and the label lookup together, so they must change together.
 */
#include "client/community/events/CParticipateDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/community/events/AuditoriumTexts.h"
#include "client/community/events/DialogControls.h"
#include "client/community/events/EventQuestion.h"
#include "client/community/events/IParticipateDlgSite.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/core/services/IMessageBoxes.h"
#include "platform/base/Format.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

// Room each button keeps on either side before the dialog widens.
constexpr int kButtonRoom = 8;
// The "Send As" frame stands this far above and below the buttons.
constexpr int kFrameAbove = 20, kFrameBelow = 15;

// Moves a control sideways and keeps its width; the top and bottom are left alone.
void Shift(win::HWND dialog, int id, int dx)
{
    win::RECT rect = events::ControlRect(dialog, id);
    rect.left += dx;
    rect.right += dx;
    events::MoveControl(dialog, id, rect);
}

} // namespace

bool CParticipateDlg::Make(IParticipateDlgSite& site, IMessageBoxes& boxes, const EventQuestion& question)
{
    // Without entries there would be no button to send with, so no dialog is made.
    if (!question.HasEntries())
        return false;
    return MakeWindow(new CParticipateDlg(site, boxes, question.Labels()));
}

std::string CParticipateDlg::PromptText(const std::vector<std::string>& labels)
{
    std::string text = win::AfxLoadString(kTypeYour);
    // Stops before the last label, which is added on its own below. Writing i + 1 < size() also
    // avoids the wrap-around that size() - 1 would give for an empty list.
    for (size_t i = 0; i + 1 < labels.size(); ++i)
        text += labels[i] + ", ";
    if (labels.size() > 1)
        text += " or ";
    if (!labels.empty())
        text += labels.back();
    return text + win::AfxLoadString(kPromptEnd);
}

const win::MessageMap* CParticipateDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapCommandRange(kFirstButton, kFirstButton + kMaxOptions - 1, &CParticipateDlg::OnOption),
            win::MapControl(win::EN_CHANGE, kQuestion, &CParticipateDlg::OnQuestionChange),
        });
    return &map;
}

win::BOOL CParticipateDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    CentreOnDesktop(m_hWnd);
    LayOutButtons();
    SetDlgItemText(kPrompt, PromptText(m_labels).c_str());
    ShowWindow(win::SW_SHOW);
    win::SetFocus(events::GetControl(m_hWnd, kQuestion));
    return FALSE;
}

void CParticipateDlg::LayOutButtons()
{
    const int count = OptionCount();
    const win::RECT button = events::ControlRect(m_hWnd, kFirstButton);
    const int w = button.right - button.left;
    win::RECT client{};
    GetClientRect(&client);
    // Every button needs its width plus 8, with a final 8 at the right edge. Four buttons of 80
    // need 88 * 4 + 8 = 360, so a client width of 300 grows by 60.
    const int needed = (w + kButtonRoom) * count + kButtonRoom;
    if (needed > client.right) {
        const int growth = needed - client.right;
        events::GrowDialog(m_hWnd, growth, 0);
        // Cancel moves by the full growth to keep its distance from the right edge, while the
        // question and prompt move by half to stay centred.
        Shift(m_hWnd, win::IDCANCEL, growth);
        Shift(m_hWnd, kQuestion, growth / 2);
        Shift(m_hWnd, kPrompt, growth / 2);
        GetClientRect(&client);
    }
    // Spreads the spare width evenly between and outside the buttons. Two buttons of 80 in a width
    // of 300 leave a gap of 140 / 3 = 46, which puts them at 46 and 172.
    const int gap = (client.right - w * count) / (count + 1);
    for (int i = 0; i < count; ++i) {
        const int x = gap + i * (w + gap);
        const win::RECT place{x, button.top, x + w, button.bottom};
        const std::string& label = m_labels[size_t(i)];
        // The template supplies only the first button, which is moved and relabelled; the others
        // are copied from it with the ids that follow.
        if (i == 0) {
            events::MoveControl(m_hWnd, kFirstButton, place);
            SetDlgItemText(kFirstButton, label.c_str());
        } else {
            events::CopyControl(m_hWnd, kFirstButton, kFirstButton + i, label, win::BS_PUSHBUTTON | win::WS_TABSTOP,
                                place);
        }
    }
    // The frame's sides run halfway through the outer gaps: with a gap of 46 and a width of 300,
    // from 23 to 277.
    events::MoveControl(m_hWnd, kSendAsFrame,
                        {gap / 2, button.top - kFrameAbove, client.right - gap / 2, button.bottom + kFrameBelow});
}

void CParticipateDlg::OnQuestionChange()
{
    KeepEditWithin(events::GetControl(m_hWnd, kQuestion), kMaxQuestionBytes);
}

void CParticipateDlg::OnOption(win::UINT id)
{
    // Options count from 1 and labels from 0: the id kFirstButton + 2 is option 3 and uses
    // m_labels[2].
    const int option = int(id) - kFirstButton + 1;
    // The mapped range can reach past the buttons made, and such an id would index beyond
    // m_labels.
    if (option > OptionCount())
        return;
    m_lastOption = option;
    const std::string question = events::ControlText(m_hWnd, kQuestion);
    const bool anonymous = events::IsChecked(m_hWnd, kAnonymous);
    // An empty question names the chosen label in the message and keeps the dialog open.
    // m_lastOption has already been set by then.
    if (question.empty()) {
        m_boxes.ShowMessageText(
            1, win::Format(win::AfxLoadString(kEnterYour).c_str(), m_labels[size_t(option - 1)].c_str()));
        win::SetFocus(events::GetControl(m_hWnd, kQuestion));
        return;
    }
    if (m_site.SendToAuditorium(auditorium::kAddKind,
                                auditorium::AddText(m_site.PlaceName(), option, anonymous, question)))
        m_site.ResetIdleCount();
    else
        m_boxes.ShowMessageText(1, win::AfxLoadString(kNotActive));
    // Reached whether or not the send succeeded, so after a failed send the typed text goes with
    // the dialog.
    DestroyWindow(); // deletes this
}

void CParticipateDlg::OnCancel()
{
    DestroyWindow(); // deletes this
}
