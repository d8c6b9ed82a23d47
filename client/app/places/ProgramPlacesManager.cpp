// The places manager in the program: made and ended for the commands, and what it asks of the
// application and the place.

#include "client/app/places/ProgramPlaces.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/places/CPlacesManager.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "lib/zx/ZxRequestResults.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

#include <algorithm>

// The manager was given this object as its site and a bare pointer to the history, so it has to go
// before the members are destroyed.
ProgramPlaces::~ProgramPlaces()
{
    ClosePlacesManager();
}

void ProgramPlaces::CreatePlacesManager(int kind)
{
    // The core's command does not ask; a manager of a place not signed on could only wait.
    if (m_manager || !IsSignedOn())
        return;
    // The history pointer is null if MakeHistory has not run yet, and the manager keeps the value
    // it gets here. The manager is a self-deleting frame, hence the plain new with no owner.
    m_manager = new CPlacesManager(*this, m_app, m_roomApp, m_history.get());
    // A manager that could not make its frame has deleted itself.
    if (!m_manager->Create(PlacesKind(std::clamp(kind, 0, kPlacesKinds - 1))))
        m_manager = nullptr;
}

void ProgramPlaces::ShowPlacesManagerPage(int kind)
{
    if (!m_manager)
        return;
    // A kind out of range falls to the nearest tab: -1 becomes 0, and kPlacesKinds becomes
    // kPlacesKinds - 1.
    m_manager->SetTabKind(PlacesKind(std::clamp(kind, 0, kPlacesKinds - 1)));
    // Restoring only a minimised window matters: SW_RESTORE would also shrink a maximised one to
    // its normal size.
    if (m_manager->IsIconic())
        m_manager->ShowWindow(win::SW_RESTORE);
    m_manager->BringWindowToTop();
}

void ProgramPlaces::ClosePlacesManager()
{
    // Destroying the window makes the frame delete itself, so there is no delete here and the
    // object must not be touched afterwards. OnManagerDestroyed may already have cleared the
    // pointer by the time the next statement runs.
    if (m_manager && m_manager->m_hWnd)
        m_manager->DestroyWindow();
    m_manager = nullptr;
}

void ProgramPlaces::ShowPlacesList(uint32_t start, uint32_t unused, bool paged, const TmblList& places,
                                   uint32_t total, uint32_t people1, uint32_t people2)
{
    if (m_manager)
        m_manager->ShowPlaces(start, unused, paged, places, total, people1, people2);
}

bool ProgramPlaces::IsSignedOn()
{
    CPlace* place = m_app.GetPlace();
    // Having no place counts as not being signed on, which also keeps CreatePlacesManager from
    // making a manager.
    return place && place->signedOn();
}

bool ProgramPlaces::RequestPlaces(uint32_t start, uint32_t count, bool paged)
{
    CPlace* place = m_app.GetPlace();
    // True only if the place reports the request as sent; having no place and any other result
    // both give false.
    return place && place->requestType25(start, count, paged ? 1 : 0) == kZxSent;
}

// The address and the m_ownRequest mark are set together on the same place; without a place both
// are dropped.
void ProgramPlaces::HandOverAddress(const std::string& address)
{
    if (CPlace* place = m_app.GetPlace()) {
        place->SetTargetAddress(address);
        place->m_ownRequest = 1;
    }
}

bool ProgramPlaces::IsAtHome()
{
    CPlace* place = m_app.GetPlace();
    return place && place->IsAtHome();
}

void ProgramPlaces::Navigate(const std::string& address)
{
    if (CPlace* place = m_app.GetPlace())
        place->navigate(address, std::string());
}

void ProgramPlaces::SetReplicaNumber(uint8_t replica)
{
    if (CPlace* place = m_app.GetPlace())
        place->m_wantedReplica = ZxLocator::ofNumber(replica);
}

void ProgramPlaces::OpenAddress(const std::string& address)
{
    // A refused place just beeps.
    CPlace* place = m_app.GetPlace();
    // The beep needs a place that refuses the address. With no place at all the call ends
    // silently.
    if (place && !place->OpenListedPlace(address))
        win::MessageBeep(0);
}

int ProgramPlaces::GetLastTab()
{
    return m_app.GetSettings().PlacesLastTab;
}

// Updates the setting in memory, so GetLastTab sees the new tab at once, and writes it out as
// well. The kind is stored as given; the limits are applied where a kind is used to create or
// switch the manager.
void ProgramPlaces::SetLastTab(int kind)
{
    CAppSettings& settings = m_app.GetSettings();
    settings.PlacesLastTab = kind;
    settings.WriteInt("Places", "LastTab", kind);
}

bool ProgramPlaces::HasAllPlacesTab()
{
    // Starts at 0 so that the tab stays off if the call leaves the flag unset.
    int32_t flag = 0;
    ::GetUseOldPTG(&flag);
    return flag != 0;
}

bool ProgramPlaces::FirstContainerIsGroup()
{
    CPlace* place = m_app.GetPlace();
    // The first container may not exist yet, even with a place; that gives false, the same as type
    // 0.
    return place && place->list0() && place->list0()->type() != 0;
}

win::CWnd* ProgramPlaces::OwnerWindow()
{
    return m_chat.Window();
}

void ProgramPlaces::OnManagerDestroyed()
{
    // Cleared before the focus moves, because SetFocus sends messages at once and whatever they
    // reach must already find no manager.
    m_manager = nullptr;
    // The chat window object can exist without a window handle, and only a real window can take
    // the focus.
    if (CChatWnd* window = m_chat.Window(); window && window->m_hWnd)
        window->SetFocus();
}
