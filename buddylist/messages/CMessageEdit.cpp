/*
 * Splits Enter from the other keys: its key press goes to the default button, its character is
 * dropped, and the rest reaches CChatline.
 */
#include "buddylist/messages/CMessageEdit.h"

#include "buddylist/messages/CDefaultButtonEdit.h"
#include "platform/user/core/WinUser.h"

void CMessageEdit::OnKeyDown(win::UINT key, win::UINT repeat, win::UINT flags)
{
    if (key == win::VK_RETURN)
        CDefaultButtonEdit::PressDefaultButton(m_hWnd);
    else
        CChatline::OnKeyDown(key, repeat, flags);
}

void CMessageEdit::OnChar(win::UINT key, win::UINT repeat, win::UINT flags)
{
    // Enter's character: the key press pressed the button already.
    if (key == '\r')
        return;
    CChatline::OnChar(key, repeat, flags);
}
