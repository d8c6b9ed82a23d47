#pragma once
// The away notice (197): the member just messaged is away. It shows their away message and
// offers to leave a message on their screen (the urgent form, shown although they are away) or
// to send it to them by e-mail.

#include "platform/framework/CDialog.h"

#include <string>

class CAwayNoticeDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 197;
    static constexpr int kMessage = 1009, kAwayMessage = 1100, kLabel = 1096;
    static constexpr int kLeaveOnScreen = 1049, kSendEmail = 1050;
    // Longer away messages are replaced by a plain "away from my desk".
    static constexpr size_t kLongestAwayMessage = 70;
    static constexpr size_t kMessageLimit = 500;

    // displayName: the member's name as the buddy list shows it, for the label.
    CAwayNoticeDlg(std::string awayMessage, std::string text, std::string memberName, std::string displayName)
        : win::CDialog(kTemplate), m_awayMessage(std::move(awayMessage)), m_message(std::move(text)),
          m_memberName(std::move(memberName)), m_displayName(std::move(displayName))
    {
    }
    const std::string& Message() const { return m_message; }
    bool SendEmail() const { return m_sendEmail; }
    // The away message as the dialog shows it.
    static std::string ShownAwayMessage(const std::string& awayMessage);

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_awayMessage;
    std::string m_message;
    std::string m_memberName;
    std::string m_displayName;
    bool m_sendEmail = false;
};
