#pragma once
// Edit Away Message (200): the away message, kept at 70 bytes while typing and pasting (never
// splitting a character, the caret after the last byte kept), and whether to ask every time.

#include "platform/framework/CDialog.h"

#include <cstdint>
#include <string>

class CAwayMessageDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 200;
    static constexpr int kMessage = 1058, kAskEveryTime = 1059;
    static constexpr size_t kLongest = 70;

    CAwayMessageDlg(std::string message, int32_t askEveryTime)
        : win::CDialog(kTemplate), m_message(std::move(message)), m_askEveryTime(askEveryTime)
    {
    }
    const std::string& Message() const { return m_message; }
    int32_t AskEveryTime() const { return m_askEveryTime; }

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnMessageChanged();

    std::string m_message;
    int32_t m_askEveryTime;
};
