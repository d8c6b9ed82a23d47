/*
 * Makes instant-message pages as CImTab objects from the services given at construction, and
 * leaves the rest to ChatPageMaker.
 */
#include "client/community/im/ImPageMaker.h"

#include "client/community/im/CImTab.h"

ImPageMaker::ImPageMaker(IChatInputSite& inputSite, IBroadcastPageSite& broadcastSite, IImTabSite& imSite,
                         IMessageBoxes& boxes, IChatLines& lines, IModalState& modal, IRoomApp& app)
    : ChatPageMaker(inputSite, broadcastSite, boxes, lines, modal, app), m_inputSite(inputSite),
      m_imSite(imSite)
{
}

CChatTabPage* ImPageMaker::MakeImPage(const ImSenderRecord& sender, const std::string& title)
{
    // The new page is handed out as a bare pointer; nothing here keeps or deletes it.
    return new CImTab(sender, title, m_inputSite, m_imSite, m_boxes, m_lines, m_modal, m_app);
}
