/*
 * Turns the stage's vote line into a dialog and the member's ticks into a reply. Make parses the
 * line and creates the window, OnInitDialog fills it and lays out the rows, OnOption keeps
 * m_selected and the boxes in step, and OnVoteNow sends m_selected and closes. Options count from
 * 1, so option k has the control ids kFirstCheck + k - 1 and kFirstNote + k - 1, and index k - 1
 * in the labels and notes.
 */
#include "client/community/events/CAuditoriumVoteDlg.h"

#include "client/community/events/AuditoriumTexts.h"
#include "client/community/events/DialogControls.h"
#include "client/community/events/IEventServiceSite.h"
#include "client/community/dialogs/ShowUnasked.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/core/services/IMessageBoxes.h"
#include "platform/base/Format.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

namespace {

constexpr const char* kCaption = "Auditorium Vote: ";
// Room the group box keeps above its first row (its own caption) and below its last row.
constexpr int kRowPad = 4, kBoxPad = 14, kCaptionRoom = 10;

} // namespace

bool CAuditoriumVoteDlg::Make(const std::string& line, IEventServiceSite& site, IMessageBoxes& boxes)
{
    std::optional<VoteText> vote = ReadVoteText(line);
    if (!vote)
        return false;
    // Once the window exists the object lives and dies with it; if it cannot be made, MakeWindow
    // deletes the object and the result is false too.
    return MakeWindow(new CAuditoriumVoteDlg(std::move(*vote), site, boxes));
}

const win::MessageMap* CAuditoriumVoteDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapCommandRange(kFirstCheck, kFirstCheck + VoteText::kMaxOptions - 1, &CAuditoriumVoteDlg::OnOption),
            win::MapCommand(kVoteNow, &CAuditoriumVoteDlg::OnVoteNow),
        });
    return &map;
}

win::BOOL CAuditoriumVoteDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    CentreOnDesktop(m_hWnd);
    if (!m_vote.title.empty())
        SetWindowText((kCaption + m_vote.title).c_str());
    const std::string group = m_vote.maxSelect == 1
                                  ? win::AfxLoadString(kSelectOne)
                                  : win::Format(win::AfxLoadString(kSelectUpTo).c_str(), m_vote.maxSelect);
    SetDlgItemText(kOptionsGroup, group.c_str());
    SetDlgItemText(kQuestion, m_vote.question.c_str());
    LayOutOptions();
    ShowUnasked(m_hWnd);
    // The focus stays with what the member was typing into.
    return FALSE;
}

void CAuditoriumVoteDlg::LayOutOptions()
{
    const int count = OptionCount();
    const win::RECT check = events::ControlRect(m_hWnd, kFirstCheck);
    const win::RECT note = events::ControlRect(m_hWnd, kFirstNote);
    const int h = check.bottom - check.top;
    win::RECT group = events::ControlRect(m_hWnd, kOptionsGroup);
    const int needed = (h + kRowPad) * count + kBoxPad;
    if (needed > group.bottom - group.top) {
        const int growth = needed - (group.bottom - group.top);
        group.bottom = group.top + needed;
        events::MoveControl(m_hWnd, kOptionsGroup, group);
        events::GrowDialog(m_hWnd, 0, growth);
    }
    // What the rows and the caption leave is shared by count + 1 gaps. A group just grown for 10
    // rows of height 16 is (16 + 4) * 10 + 14 = 214 high, so the gap is (214 - 160 - 10) / 11 = 4,
    // which is kRowPad; a taller group spreads the rows wider.
    const int gap = (group.bottom - h * count - group.top - kCaptionRoom) / (count + 1);
    for (int k = 1; k <= count; ++k) {
        const int y = group.top + gap + kCaptionRoom + (k - 1) * (h + gap);
        const win::RECT checkRow{check.left, y, check.right, y + h};
        const win::RECT noteRow{note.left, y, note.right, y + (note.bottom - note.top)};
        const std::string& label = m_vote.labels[size_t(k - 1)];
        const std::string& text = m_vote.notes[size_t(k - 1)];
        // Row 1 is the template's own pair of controls, moved into place; later rows are copies of
        // it.
        if (k == 1) {
            events::MoveControl(m_hWnd, kFirstCheck, checkRow);
            events::MoveControl(m_hWnd, kFirstNote, noteRow);
            SetDlgItemText(kFirstCheck, label.c_str());
            SetDlgItemText(kFirstNote, text.c_str());
            continue;
        }
        // A BS_CHECKBOX does not toggle itself on a click, so its tick changes only through
        // SetCheck.
        events::CopyControl(m_hWnd, kFirstCheck, kFirstCheck + k - 1, label, win::BS_CHECKBOX | win::WS_TABSTOP,
                            checkRow);
        events::CopyControl(m_hWnd, kFirstNote, kFirstNote + k - 1, text, win::SS_LEFTNOWORDWRAP, noteRow);
    }
}

void CAuditoriumVoteDlg::SetCheck(int option, bool checked)
{
    win::SendMessage(events::GetControl(m_hWnd, kFirstCheck + option - 1), win::BM_SETCHECK,
                     checked ? win::BST_CHECKED : win::BST_UNCHECKED, 0);
}

void CAuditoriumVoteDlg::OnOption(win::UINT id)
{
    const int option = int(id) - kFirstCheck + 1;
    // The message map covers ids for kMaxOptions options, which may be more than this vote has.
    if (option > OptionCount())
        return;
    // With one choice the boxes act like radio buttons: a click moves the tick, and clicking the
    // ticked box keeps it.
    if (m_vote.maxSelect == 1) {
        m_selected.assign(1, option);
        for (int k = 1; k <= OptionCount(); ++k)
            SetCheck(k, k == option);
        return;
    }
    // With maxSelect 2, ticking 3 and then 1 gives {3, 1} and a click on 2 is refused; unticking 3
    // and ticking it again gives {1, 3}.
    const auto at = std::find(m_selected.begin(), m_selected.end(), option);
    if (at != m_selected.end()) {
        m_selected.erase(at);
        SetCheck(option, false);
    } else if (int(m_selected.size()) >= m_vote.maxSelect) {
        RefuseSelection();
    } else {
        m_selected.push_back(option);
        SetCheck(option, true);
    }
}

void CAuditoriumVoteDlg::RefuseSelection()
{
    m_boxes.ShowMessageText(1, win::Format(win::AfxLoadString(kTooMany).c_str(), m_vote.maxSelect));
    win::SetFocus(events::GetControl(m_hWnd, kFirstCheck));
}

void CAuditoriumVoteDlg::OnVoteNow()
{
    if (m_selected.empty() || int(m_selected.size()) > m_vote.maxSelect) {
        RefuseSelection();
        return;
    }
    if (!m_site.SendToAuditorium(auditorium::kVoteKind, auditorium::VoteRequestText(m_vote.ref, m_selected)))
        m_boxes.ShowMessageText(1, win::AfxLoadString(kNotActive));
    // The dialog closes whether or not the sending worked. No member may be touched after this
    // call, so the sending and its message come first.
    DestroyWindow(); // deletes this
}

void CAuditoriumVoteDlg::OnCancel()
{
    DestroyWindow(); // deletes this
}
