#pragma once
// The command state of one button of a toolbar row during an idle update: enabling or disabling
// the command enables or disables the button; checks, radio marks and texts do not apply.

#include "platform/framework/CCmdUI.h"

class CDragTabRow;

class CToolButtonCmdUI : public win::CCmdUI
{
public:
    explicit CToolButtonCmdUI(CDragTabRow& buttonRow) : row(buttonRow) {}

    void Enable(win::BOOL bOn = TRUE) override;
    void SetCheck(int) override {}
    void SetRadio(win::BOOL) override {}
    void SetText(const char*) override {}

    CDragTabRow& row;
};
