// The View menu's layout commands on the program's chat window: a new layout mode lays the panes
// out again, Reset Layout shows the defaults once and Save Layout stores the record and the window
// position in the settings.

#include "client/app/sites/ProgramChatWindow.h"
#include "client/app/standins/CommandUiStandIn.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IChatWndSite.h"

void CommandUiStandIn::RecalcLayout()
{
    if (CChatWnd* window = m_chat ? m_chat->Window() : nullptr)
        window->RecalcLayout();
}

void CommandUiStandIn::ResetLayout()
{
    if (m_chat && m_chat->Window() && m_chat->Site())
        m_chat->Site()->WindowLayout().ApplyToChatWnd(0);
}

void CommandUiStandIn::SaveLayout()
{
    if (m_chat && m_chat->Window() && m_chat->Site())
        m_chat->Site()->WindowLayout().SaveChatWnd();
}
