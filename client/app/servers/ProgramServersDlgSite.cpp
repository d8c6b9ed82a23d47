#include "client/app/servers/ProgramServersDlgSite.h"

#include "client/core/app/CRarozedApp.h"

namespace {

constexpr unsigned kServersCaption = 176, kServersBoxBlank = 199;

} // namespace

void ProgramServersDlgSite::ShowMessageBox(unsigned formatId, const std::string& text)
{
    m_app.ShowMessageBox(kServersCaption, formatId, text);
}

void ProgramServersDlgSite::ShowInfoBox(unsigned formatId)
{
    m_app.ShowInfoBox(kServersCaption, formatId, kServersBoxBlank);
}

win::HFONT ProgramServersDlgSite::ListFont(bool bold)
{
    return m_app.GetFont(bold ? 1 : 0);
}
