/*
 * Serves the event dialogs by passing their requests to the current place or the chat window,
 * which are looked up on each call since either may be absent. Both public senders go through
 * SendToService and differ in how they pick the service ID. A request whose place or window is
 * missing does nothing and, where it has a result, returns false or an empty name.
 */
#include "client/app/events/ProgramEventSites.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/SessionNumbers.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxServiceRecord.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/AfxMessageBox.h"

bool ProgramEventSites::SendToService(uint32_t serviceId, uint16_t kind, const std::string& text)
{
    CPlace* place = m_app.GetPlace();
    // An ID of 0 stands for no service, so nothing is sent.
    if (!place || serviceId == 0)
        return false;
    place->sendToService(0, serviceId, kind, text, TmblBuffer());
    // True means that the message was handed to the place; its delivery is not checked here.
    return true;
}

bool ProgramEventSites::SendToAuditorium(uint16_t kind, const std::string& text)
{
    CPlace* place = m_app.GetPlace();
    // The place is tested before its service ID is read; an ID of 0 is left to SendToService to
    // refuse.
    return place && SendToService(place->m_auditoriumService, kind, text);
}

bool ProgramEventSites::SendToListedAuditorium(uint16_t kind, const std::string& text)
{
    CPlace* place = m_app.GetPlace();
    if (!place)
        return false;
    if (place->m_auditoriumService != 0)
        return SendToService(place->m_auditoriumService, kind, text);
    // With no auditorium service set, the place's record for kEventService supplies the ID for
    // this one message; m_auditoriumService stays 0, so the next call searches again.
    const ZxServiceRecord* service = place->findService(kEventService);
    return service && SendToService(service->id, kind, text);
}

std::string ProgramEventSites::PlaceName()
{
    CPlace* place = m_app.GetPlace();
    return place ? place->name() : std::string();
}

void ProgramEventSites::ResetIdleCount()
{
    if (CChatWnd* window = m_chat.Window())
        window->ResetIdleCount();
}

void ProgramEventSites::Whisper(uint32_t memberId, const std::string& text, const CMsgBlock& block)
{
    if (CPlace* place = m_app.GetPlace())
        place->whisper(memberId, text, block);
}

bool ProgramEventSites::AskYesNo(const std::string& text)
{
    // Any result but IDYES counts as no, including the 0 returned when the box cannot be shown.
    return win::AfxMessageBox(text.c_str(), win::MB_YESNO) == win::IDYES;
}

void ProgramEventSites::DownloadTranscript()
{
    // The chat window routes its commands on to the application.
    if (CChatWnd* window = m_chat.Window())
        window->SendMessage(win::WM_COMMAND, kCmdDownloadTranscript, 0);
}
