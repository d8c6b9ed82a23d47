#pragma once
// The frame's dialogs in the program: the away message (200), the idle question (432), the
// switch question (154) and the exit confirmation (153). The list-file dialogs (Import List and
// the file dialog) come with the list editing and stay to the program.

#include "buddylist/frame/IFrameParts.h"

class KestoFrameDialogs : public IFrameDialogs
{
public:
    bool AskAwayMessage(std::string& message, int32_t& showAgain) override;
    bool AskStayOnline() override;
    void CloseStayOnline() override;
    bool AskSignOnSwitch(const std::string& question) override;
    bool ConfirmExit() override;
};
