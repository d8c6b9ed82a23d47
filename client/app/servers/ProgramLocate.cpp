/*
 * Opens, feeds and ends the Locate dialog through its static functions. An answer offered while no
 * dialog is open is reported as not taken.
 */
#include "client/app/servers/ProgramLocate.h"

#include "client/community/locate/CLocateDlg.h"

void ProgramLocate::ShowLocateDialog()
{
    CLocateDlg::Show(m_site, m_boxes, m_roomApp, m_ignored, m_modal);
}

bool ProgramLocate::OfferSearchResult(uint32_t number, const TmblList& list)
{
    CLocateDlg* dialog = CLocateDlg::Open();
    return dialog && dialog->OnSearchResult(number, list);
}

void ProgramLocate::End()
{
    CLocateDlg::End();
}
