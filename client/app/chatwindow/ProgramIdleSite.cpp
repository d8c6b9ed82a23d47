#include "client/app/chatwindow/ProgramIdleSite.h"

#include "client/community/memberwindows/CIdleDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/IAppCommandUi.h"
#include "client/core/services/IChatLines.h"
#include "client/core/settings/CAppSettings.h"

#include <memory>

namespace {

// The colour of the room's presence notices, which this one stands among.
constexpr unsigned kNoticeColour = 3;

} // namespace

int ProgramIdleSite::GetIdleLimit()
{
    return m_app.GetSettings().idleMinutes;
}

std::unique_ptr<IIdleWarning> ProgramIdleSite::MakeIdleWarning()
{
    return std::make_unique<CIdleDlg>();
}

void ProgramIdleSite::DisconnectWithNotice()
{
    m_app.DisconnectWithNotice();
}

void ProgramIdleSite::ShowIdleEnd()
{
    // The disconnect's own "Disconnected" and its box do not say why; this stands after them.
    const std::string text = kIdleEndText;
    m_app.ChatLines().SetStatusText(text, true);
    IAppCommandUi& commands = m_app.CommandUi();
    if (commands.HasActiveChatPage())
        commands.AddTranscriptLine("***", text, commands.GetColor(kNoticeColour));
}
