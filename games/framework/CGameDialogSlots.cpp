/*
 * Maps each dialog id to its open dialog, and relies on a hook run at the window's end to empty
 * the slot again.
 */
#include "games/framework/CGameDialogSlots.h"

#include "games/framework/CGameMessageDlg.h"
#include "platform/base/Trace.h"

#include <string>

bool CGameDialogSlots::Open(CGameMessageDlg* dialog, CGame& game)
{
    const int id = int(dialog->DialogId());
    Close(id);
    dialog->SetGame(&game);
    dialog->SetClosedHook([this, id, dialog] {
        // The pointer is compared as well as the id, so a dialog that ends late cannot erase a
        // newer one in its slot.
        if (auto it = m_open.find(id); it != m_open.end() && it->second == dialog)
            m_open.erase(it);
    });
    m_open[id] = dialog;
    if (!dialog->Create()) {
        m_open.erase(id);
        delete dialog; // no window was made
        win::trace::Write("dialog " + std::to_string(id) + " not shown");
        return false;
    }
    return true;
}

void CGameDialogSlots::Close(int id)
{
    if (CGameMessageDlg* dialog = Find(id))
        dialog->DestroyWindow();
}

void CGameDialogSlots::CloseAll()
{
    while (!m_open.empty()) {
        CGameMessageDlg* dialog = m_open.begin()->second;
        // Erased before the window goes, so each pass shortens the map and the dialog's hook finds
        // nothing left to remove.
        m_open.erase(m_open.begin());
        dialog->DestroyWindow();
    }
}

CGameMessageDlg* CGameDialogSlots::Find(int id) const
{
    auto it = m_open.find(id);
    return it == m_open.end() ? nullptr : it->second;
}
