#pragma once
// Preferences' Messages/Emoticons page (199): the away message and address, the conference
// invitation and nickname, and the emoticon set with its limit per message.

#include "platform/framework/CPropertyPage.h"

#include <string>

class CIniSettings;

class CMessagesPage : public win::CPropertyPage
{
public:
    static constexpr win::UINT kTemplate = 199;
    static constexpr int kAwayEmail = 1009, kAwayMessage = 1051, kInvitation = 1052, kShowAwayMsg = 1057,
                         kShowInvitation = 1058, kNickname = 1069, kShowEmoticons = 1128,
                         kMaxEmoticons = 1129, kEmoticonFile = 1130, kBrowse = 1131;

    explicit CMessagesPage(const CIniSettings& settings);

    // Reads the controls; a limit that is not a number is told and the old one kept.
    void Read();
    // Texts left empty keep their stored values.
    void Write(CIniSettings& settings) const;

    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    void BrowseEmoticons();

    std::string m_awayMessage, m_awayEmail, m_invitation, m_nickname, m_emoticonFile;
    int m_showAwayMsg = 0, m_showInvitation = 0, m_showEmoticons = 0, m_maxEmoticons = 0;
};
