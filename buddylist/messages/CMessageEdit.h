#pragma once
// The input line of kesto's message windows: the shared chat input (its Edit menu and greying,
// the change notice after its edit commands, Ctrl+I typing nothing) with the default-button
// Enter of CDefaultButtonEdit.

#include "widgets/CChatline.h"

class CMessageEdit : public CChatline
{
protected:
    void OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags) override;
    void OnChar(win::UINT key, win::UINT repeat, win::UINT flags) override;
};
