/*
 * Carries out commands by finding the CMyself or CTourGroup object behind a base pointer and
 * calling its own method. The application pointer may still be unbound, so the lookups test it
 * first; a null result makes a command do nothing and a question answer false. That pointer is the
 * only state kept between calls.
 */
#include "client/app/elements/LocalMemberCommands.h"

#include "client/app/elements/AppStageTest.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/room/groups/CTourGroup.h"
#include "client/room/members/CMyself.h"

namespace {

CMyself* LocalMember(const CRarozedApp* app)
{
    return app ? dynamic_cast<CMyself*>(app->GetMyself()) : nullptr;
}

// Tours and game tables move as one; other groups do not.
CTourGroup* LedGroup(ZxGroup* group)
{
    return dynamic_cast<CTourGroup*>(group);
}

} // namespace

bool LocalMemberCommands::IsOnStage()
{
    CPlace* place = m_app ? m_app->GetPlace() : nullptr;
    return place && AppStageTest().IsOnStage(*place);
}

bool LocalMemberCommands::MaySpeakToAuditorium()
{
    CMyself* myself = LocalMember(m_app);
    return myself && myself->MaySpeak() != 0;
}

void LocalMemberCommands::RequestMoveToList()
{
    if (CMyself* myself = LocalMember(m_app))
        myself->RequestMoveToList();
}

void LocalMemberCommands::MoveGroupToList(ZxGroup* group)
{
    // A null group stays null through the cast and is ignored, like a group that is not a
    // CTourGroup.
    if (CTourGroup* led = LedGroup(group))
        led->RequestMoveToList();
}

void LocalMemberCommands::MoveGroupTo(ZxGroup* group, const ZxLocator& locator)
{
    if (CTourGroup* led = LedGroup(group))
        led->RequestMove(locator);
}

void LocalMemberCommands::StartGame()
{
    if (CMyself* myself = LocalMember(m_app))
        myself->StartGame();
}

void LocalMemberCommands::GuideTour(const std::string& picturePath)
{
    if (CMyself* myself = LocalMember(m_app)) {
        // m_app needs no test of its own here, because LocalMember gives a member only when the
        // application is bound.
        const CAppSettings& settings = m_app->GetSettings();
        myself->GuideTour(settings.TourCapacity, settings.TourName, picturePath);
    }
}

void LocalMemberCommands::LeaveGroup()
{
    CMyself* myself = LocalMember(m_app);
    CPlace* place = m_app ? m_app->GetPlace() : nullptr;
    ZxGroup* group = myself ? myself->parent() : nullptr;
    // list0 and list1 are the place's own containers, so a member whose parent is either has
    // joined nothing it could leave.
    if (place && group && group != place->list0() && group != place->list1())
        myself->LeaveGroup(*group);
}
