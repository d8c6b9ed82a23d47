/*
 * Carries the message and emoticon settings from the store to the controls and back. The
 * constructor copies the settings into members, OnInitDialog shows them, Read takes the controls
 * back into the members and Write stores them. Read needs the page's window to exist, and Write
 * stores whatever the members hold, so Read has to run first for edits to count. Browsing changes
 * only the file name's control.
 */
#include "buddylist/dialogs/CMessagesPage.h"

#include "buddylist/core/CIniSettings.h"
#include "platform/controls/Controls.h"
#include "buddylist/dialogs/FileChoice.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/DataExchange.h"

#include <charconv>

namespace {

// Pairs an edit control with the most characters a member may type into it.
struct Limit
{
    int id, characters;
};
// EM_LIMITTEXT restrains typing and pasting, not text set by the program, so a longer stored text
// still appears in full. Read doesn't cut it either.
constexpr Limit kLimits[] = {{CMessagesPage::kAwayMessage, 70},
                             {CMessagesPage::kAwayEmail, 70},
                             {CMessagesPage::kInvitation, 100},
                             {CMessagesPage::kNickname, 8}};

} // namespace

CMessagesPage::CMessagesPage(const CIniSettings& settings)
    : win::CPropertyPage(kTemplate), m_awayMessage(settings.GetAwayMessage()),
      m_awayEmail(settings.GetAwayEmail()), m_invitation(settings.GetInviteMsg()),
      m_nickname(settings.GetInviteNickName()), m_emoticonFile(settings.GetEmoFile()),
      m_showAwayMsg(settings.GetShowAwayMsg()), m_showInvitation(settings.GetShowInviteMsg()),
      m_showEmoticons(settings.GetPlayEmo()), m_maxEmoticons(settings.GetMaxEmo())
{
}

win::BOOL CMessagesPage::OnInitDialog()
{
    win::CPropertyPage::OnInitDialog();
    for (const Limit& limit : kLimits)
        SendDlgItemMessage(limit.id, win::EM_LIMITTEXT, win::WPARAM(limit.characters));
    SetDlgItemText(kAwayMessage, m_awayMessage.c_str());
    SetDlgItemText(kAwayEmail, m_awayEmail.c_str());
    SetDlgItemText(kInvitation, m_invitation.c_str());
    SetDlgItemText(kNickname, m_nickname.c_str());
    SetDlgItemText(kEmoticonFile, m_emoticonFile.c_str());
    SetDlgItemText(kMaxEmoticons, std::to_string(m_maxEmoticons).c_str());
    CheckDlgButton(kShowAwayMsg, m_showAwayMsg ? win::BST_CHECKED : win::BST_UNCHECKED);
    CheckDlgButton(kShowInvitation, m_showInvitation ? win::BST_CHECKED : win::BST_UNCHECKED);
    CheckDlgButton(kShowEmoticons, m_showEmoticons ? win::BST_CHECKED : win::BST_UNCHECKED);
    return TRUE;
}

win::BOOL CMessagesPage::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    // The low word is the control and the high word its notification; only a click on Browse is
    // taken, and everything else goes to the base class.
    if (win::LOWORD(wParam) == kBrowse && win::HIWORD(wParam) == win::BN_CLICKED) {
        BrowseEmoticons();
        return TRUE;
    }
    return win::CPropertyPage::OnCommand(wParam, lParam);
}

void CMessagesPage::BrowseEmoticons()
{
    // The stored filter gave "All files" no pattern; it lists every file here.
    static const char kFilter[] = "EmoteIcon Files (*.emo)\0*.emo\0All files (*.*)\0*.*\0";
    std::string file;
    // When no file is chosen the control keeps its text. A chosen name reaches the members only at
    // the next Read.
    if (AskFileName(m_hWnd, true, kFilter, nullptr, file))
        SetDlgItemText(kEmoticonFile, file.c_str());
}

void CMessagesPage::Read()
{
    m_awayMessage = GetDlgItemText(kAwayMessage);
    m_awayEmail = GetDlgItemText(kAwayEmail);
    m_invitation = GetDlgItemText(kInvitation);
    m_nickname = GetDlgItemText(kNickname);
    m_emoticonFile = GetDlgItemText(kEmoticonFile);
    m_showAwayMsg = IsDlgButtonChecked(kShowAwayMsg) == win::BST_CHECKED;
    m_showInvitation = IsDlgButtonChecked(kShowInvitation) == win::BST_CHECKED;
    m_showEmoticons = IsDlgButtonChecked(kShowEmoticons) == win::BST_CHECKED;
    const std::string limit = GetDlgItemText(kMaxEmoticons);
    int value = 0;
    // The whole text has to be one int: "12" passes, "12x" stops before the end, " 5" and "+5"
    // fail at the first character, and "99999999999" is out of range. A minus sign is accepted, so
    // "-3" gives -3.
    const auto [end, error] = std::from_chars(limit.data(), limit.data() + limit.size(), value);
    if (limit.empty() || error != std::errc() || end != limit.data() + limit.size()) {
        // The other fields have already been taken over at this point. Only the limit falls back
        // to its old number, which is put back in the control, and since Read returns nothing the
        // caller carries on with that number.
        win::AfxMessageBox(win::AFX_IDP_PARSE_INT, win::MB_OK);
        SetDlgItemText(kMaxEmoticons, std::to_string(m_maxEmoticons).c_str());
        return;
    }
    m_maxEmoticons = value;
}

void CMessagesPage::Write(CIniSettings& settings) const
{
    // An emptied text can't clear its setting; the stored one stays. The emoticon file below has
    // no such test, so emptying it does store an empty name.
    if (!m_awayMessage.empty())
        settings.SetAwayMessage(m_awayMessage);
    if (!m_awayEmail.empty())
        settings.SetAwayEmail(m_awayEmail);
    if (!m_nickname.empty())
        settings.SetInviteNickName(m_nickname);
    if (!m_invitation.empty())
        settings.SetInviteMsg(m_invitation);
    settings.SetShowAwayMsg(m_showAwayMsg);
    settings.SetShowInviteMsg(m_showInvitation);
    settings.SetMaxEmo(m_maxEmoticons);
    settings.SetEmoFile(m_emoticonFile);
    settings.SetPlayEmo(m_showEmoticons);
}
