/*
 * Runs the handler that an object's message map lists for a command id. OnCmdMsg splits on the
 * notification code into update requests and commands; on either path pHandlerInfo turns the call
 * into a mere search.
 */
#include "platform/framework/CCmdTarget.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/FrameworkMessages.h"

namespace win {

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetMessageMap() const
{
    static const MessageMap map(nullptr, {});
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const MessageMap* map = GetMessageMap();
    if (nCode == CN_UPDATE_COMMAND_UI) {
        const MessageMapEntry* e = map->findUpdate(nID);
        if (!e)
            return FALSE;
        // pExtra is not touched on this path, so a search needs no CCmdUI.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        auto* ui = static_cast<CCmdUI*>(pExtra);
        // The handler may pass the update on to the next target in the route.
        ui->m_bContinueRouting = FALSE;
        e->onUpdate(*this, ui);
        // A handler that sets m_bContinueRouting has run, yet the answer is FALSE, just as if none
        // had been found.
        return !ui->m_bContinueRouting;
    }
    const MessageMapEntry* e = map->findCommand(nID, UINT(nCode));
    if (!e)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    e->onCommand(*this, nID);
    return TRUE;
}

} // namespace win
