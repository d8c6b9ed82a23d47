/*
 * Opens the dialog with itself as the sender and no parent, and passes typed lines on to the
 * manager.
 */
#include "buddylist/messages/CChatRoomWindow.h"

#include "buddylist/im/CIMManager.h"
#include "platform/user/wm/WinUserWm.h"

bool CChatRoomWindow::Create(uint32_t member, const std::string& name)
{
    return CIMDlg::Create(member, name, *this, nullptr) && m_hWnd;
}

void CChatRoomWindow::Send(win::DWORD member, int kind, const std::string& text)
{
    m_manager.Send(member, static_cast<uint16_t>(kind), text);
}
