/*
 * Answers the dialog's font request from the application's GetFont, with index 1 for bold and 0
 * for plain.
 */
#include "client/app/servers/ProgramServersDlgSite.h"

#include "client/core/app/CRarozedApp.h"

win::HFONT ProgramServersDlgSite::ListFont(bool bold)
{
    return m_app.GetFont(bold ? 1 : 0);
}
