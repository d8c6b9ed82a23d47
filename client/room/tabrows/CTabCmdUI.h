#pragma once
// The command state of one tab of a text tab row during an idle update: enabling or disabling
// the command enables or disables the tab; checks, radio marks and texts do not apply to tabs.

#include "platform/framework/CCmdUI.h"

class CZxTabRow;

class CTabCmdUI : public win::CCmdUI
{
public:
    explicit CTabCmdUI(CZxTabRow& tabRow) : row(tabRow) {}

    void Enable(win::BOOL bOn = TRUE) override;
    void SetCheck(int) override {}
    void SetRadio(win::BOOL) override {}
    void SetText(const char*) override {}

    CZxTabRow& row;
};
