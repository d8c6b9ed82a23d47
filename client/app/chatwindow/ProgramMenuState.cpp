#include "client/app/chatwindow/ProgramMenuState.h"

#include "client/app/avatarsites/FacePictureSetting.h"
#include "client/app/places/ProgramPlaces.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/members/CMember.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "resources/ZxRes.h"

bool ProgramMenuState::IsEmbeddedBrowser()
{
    return m_app.IsEmbeddedBrowser();
}

bool ProgramMenuState::IsAuditoriumPlace()
{
    return ::IsAuditoriumPlace(m_app.GetPlace());
}

bool ProgramMenuState::IsInRoom()
{
    const auto* me = dynamic_cast<const CMember*>(m_app.GetMyself());
    return me && me->IsInRoom();
}

std::optional<GroupKind> ProgramMenuState::GetParentGroupKind()
{
    const ZxMember* me = m_app.GetMyself();
    const ZxGroup* parent = me ? me->parent() : nullptr;
    // The room container and the outside list are containers, not groups.
    if (!parent || !parent->isGroup())
        return std::nullopt;
    return GroupKindOf(parent->type());
}

bool ProgramMenuState::LeadsParentGroup()
{
    const ZxMember* me = m_app.GetMyself();
    return me && me->parent() && me->parent()->isGroup() && me->ownsParent();
}

uint32_t ProgramMenuState::GetBaseMemberType()
{
    const ZxMember* me = m_app.GetMyself();
    return me ? baseMemberType(me->type()) : 0;
}

bool ProgramMenuState::UsesAvatarService()
{
    return ::IsUseAvatarService() != 0;
}

std::string ProgramMenuState::GetMoodPicture(int mood)
{
    const std::string* picture = FacePictureSetting(m_app.GetSettings(), mood);
    return picture ? *picture : std::string();
}

int ProgramMenuState::GetCurrentMood()
{
    return m_app.GetSettings().SelFace;
}

void ProgramMenuState::DestroyPlacesWindow()
{
    m_places.ClosePlacesManager();
}

void ProgramMenuState::FillFavouritesMenu(win::HMENU menu)
{
    m_places.FillMenu(menu);
}
