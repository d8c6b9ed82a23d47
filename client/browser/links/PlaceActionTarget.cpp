/*
 * Carries web-page actions out on the application's current place, while the boxes go to the
 * application itself. Each place action fetches the place anew through Place() and, when there is
 * none, does nothing or returns false, an empty string or 0, so callers need no check of their
 * own.
 */
#include "client/browser/links/PlaceActionTarget.h"

#include "client/browser/links/CUrlCommand.h"
#include "client/browser/links/IStageTest.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "lib/zx/ZxServiceRecord.h"

namespace {

// Boxes of a web-page action have no prefix string.
constexpr unsigned kNoPrefix = 0;

} // namespace

CPlace* PlaceActionTarget::Place() const
{
    return m_app.GetPlace();
}

bool PlaceActionTarget::IsOnStage()
{
    CPlace* place = Place();
    // The null test comes first because the stage test takes a reference.
    return place && m_stage.IsOnStage(*place);
}

std::string PlaceActionTarget::GetPlaceName()
{
    CPlace* place = Place();
    return place ? place->name() : std::string();
}

// A chat line of the place: said on the place element itself.
void PlaceActionTarget::Say(uint16_t kind, const std::string& text, const TmblBuffer& data)
{
    if (CPlace* place = Place())
        place->say(kind, text, data);
}

void PlaceActionTarget::Whisper(uint32_t target, const std::string& text, const TmblBuffer& data)
{
    if (CPlace* place = Place())
        place->whisper(target, text, data);
}

uint32_t PlaceActionTarget::SendRequest(const std::string& text, uint32_t b, uint32_t c, uint32_t d)
{
    CPlace* place = Place();
    // With no place the number is 0, which PendingUrlCommands::OnUrlReply matches to no command.
    return place ? place->SendRequest(text, b, c, d) : 0;
}

uint32_t PlaceActionTarget::FindEventService()
{
    CPlace* place = Place();
    if (!place)
        return 0;
    // The kept id wins; only when it is 0 is the service looked up by number. The id found is
    // returned without being stored here, so a later call may look again.
    if (place->m_auditoriumService != 0)
        return place->m_auditoriumService;
    const ZxServiceRecord* service = place->findService(CUrlCommand::kEventServiceNumber);
    return service ? service->id : 0;
}

void PlaceActionTarget::SendToService(uint32_t a, uint32_t serviceId, uint16_t kind, const std::string& text,
                                      const TmblBuffer& data)
{
    if (CPlace* place = Place())
        place->sendToService(a, serviceId, kind, text, data);
}

void PlaceActionTarget::ShowMessageBox(unsigned stringId)
{
    m_app.ShowMessageBox(kNoPrefix, stringId);
}

void PlaceActionTarget::PostMessageBox(unsigned stringId, const std::string& text)
{
    m_app.PostMessageBox(kNoPrefix, stringId, text);
}

void PlaceActionTarget::PostInfoBox(unsigned stringId, const std::string& text)
{
    m_app.PostInfoBox(kNoPrefix, stringId, 0, text);
}
