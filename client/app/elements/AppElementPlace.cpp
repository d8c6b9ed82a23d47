/*
 * Answers member and group objects by asking the application again on each call: settings come
 * from its settings object, page and picture requests go to its current place, speaking rights to
 * the local member and games to the game host. No answer is stored here, so a new place or a
 * changed setting shows at the next call. Methods that dereference the place, the local member or
 * the game host test it for null first, since each can be absent.
 */
#include "client/app/elements/AppElementPlace.h"

#include "client/app/elements/NamedGesture.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/games/CGameHost.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/neighbours/IMemberWindowsUi.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/core/settings/IScreenSize.h"
#include "client/room/files/AvatarMetrics.h"
#include "client/room/gestures/CGesture.h"
#include "client/room/members/CMyself.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxElementInfo.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/base/Paths.h"

#include <memory>

namespace {

// The attribute of a game table that names its game's class.
constexpr uint16_t kGameClassAttribute = 1;

// Null when there is no local member or when it is not a CMyself. A dynamic_cast of null gives
// null, so callers need only one test.
CMyself* LocalMember(const CRarozedApp& app)
{
    return dynamic_cast<CMyself*>(app.GetMyself());
}

} // namespace

bool AppElementPlace::ImagesAutoLoad()
{
    return m_app.GetSettings().ImagesAutoLoad != 0;
}

bool AppElementPlace::AntiPair()
{
    return m_app.GetSettings().AntiPair != 0;
}

uint16_t AppElementPlace::MyselfX()
{
    // The cast keeps the low 16 bits, so a stored 65537 would come back as 1 and a stored -1 as
    // 65535.
    return static_cast<uint16_t>(m_app.GetSettings().MyselfXPos);
}

uint16_t AppElementPlace::MyselfY()
{
    return static_cast<uint16_t>(m_app.GetSettings().MyselfYPos);
}

void AppElementPlace::SaveMyselfPosition(uint16_t x, uint16_t y)
{
    // Only assigns the two settings; no save is requested here.
    m_app.GetSettings().MyselfXPos = x;
    m_app.GetSettings().MyselfYPos = y;
}

std::string AppElementPlace::TourPictureSetting(int style)
{
    const CAppSettings& settings = m_app.GetSettings();
    // Style 2 selects TourPicture2 and any other value falls to TourPicture11, so an unexpected
    // style still yields a setting.
    return style == 2 ? settings.TourPicture2 : settings.TourPicture11;
}

std::string AppElementPlace::ResolvePath(const std::string& path)
{
    // An empty value names no file; anything else goes through the home-folder rule, which
    // refuses a name that would leave the home folder.
    return path.empty() ? path : win::paths::MapPath(path).file;
}

bool AppElementPlace::ShowMyRow()
{
    return m_app.GetSettings().showMyRow != 0;
}

bool AppElementPlace::GestureSounds()
{
    return m_app.GetSettings().GestureSounds != 0;
}

int AppElementPlace::BalloonTime()
{
    return m_app.GetSettings().BalloonTime;
}

bool AppElementPlace::BigFaces()
{
    return m_app.GetSettings().BigFaces != 0;
}

win::SIZE AppElementPlace::CurrentAvatarSize()
{
    // Worked out again on each call, so a change of the BigFaces setting takes effect at the next
    // question.
    return InitAvatarMetrics(m_screen.GetScreenHeight(), BigFaces()).current;
}

int AppElementPlace::PictureFetchFlag()
{
    CPlace* place = m_app.GetPlace();
    // Without a place the answer is 1, not 0, so callers cannot take zero as the neutral value.
    return place ? place->PictureFetchFlag() : 1;
}

void AppElementPlace::SetPictureFetchFlag(int flag)
{
    if (CPlace* place = m_app.GetPlace())
        place->SetPictureFetchFlag(flag);
}

void AppElementPlace::RequestNextPicture()
{
    if (CPlace* place = m_app.GetPlace())
        place->RequestNextPicture();
}

bool AppElementPlace::IsAuditoriumPlace()
{
    // The leading :: is needed: without it the name finds this method, which takes no argument,
    // and the call does not compile. A null place is passed on as it is.
    return ::IsAuditoriumPlace(m_app.GetPlace());
}

ZxElement* AppElementPlace::GetMyPlace()
{
    return m_app.GetMyPlace();
}

std::string AppElementPlace::GetMemberName(const ZxMember& member)
{
    return m_app.GetMemberName(&member);
}

bool AppElementPlace::IsIgnored(uint32_t memberId, const std::string& name)
{
    return m_app.MemberWindows().IsIgnored(memberId, name);
}

void AppElementPlace::OpenUrlInView(const std::string& address)
{
    if (CPlace* place = m_app.GetPlace())
        place->OpenUrl(address, 1, 1);
}

std::string AppElementPlace::PlaceAddress()
{
    CPlace* place = m_app.GetPlace();
    return place ? place->GetPlaceUrl() : std::string();
}

void AppElementPlace::ExecuteSlideShow(const std::string& commands)
{
    m_app.ExecuteSlideShow(commands);
}

bool AppElementPlace::MaySpeak()
{
    CMyself* myself = LocalMember(m_app);
    return myself && myself->MaySpeak() != 0;
}

uint32_t AppElementPlace::HostId()
{
    CMyself* myself = LocalMember(m_app);
    // 0 also answers for a missing local member, so a caller cannot tell that case from a host ID
    // of 0.
    return myself ? myself->HostId() : 0;
}

void AppElementPlace::SetSpeaker(int maySpeak, uint32_t hostId)
{
    if (CMyself* myself = LocalMember(m_app))
        myself->SetSpeaker(maySpeak, hostId);
}

void AppElementPlace::RequestReposition()
{
    if (CMyself* myself = LocalMember(m_app))
        myself->RequestReposition();
}

CGameHost* AppElementPlace::GameHost() const
{
    // Either the owner or its host may be null. Both cases come back as one null pointer, which is
    // what the game methods test.
    IAutomationOwner* owner = m_app.Neighbours().automation;
    return owner ? owner->GetGameHost() : nullptr;
}

void AppElementPlace::DropGameView()
{
    if (CPlace* place = m_app.GetPlace())
        place->FollowPageUrl();
}

bool AppElementPlace::CreateGame(ZxGroup& table)
{
    CGameHost* host = GameHost();
    // A table without info, or whose info lacks the attribute, leaves this null; the test below
    // then refuses the game before the text is read.
    const ZxAttribute* game = table.info() ? table.info()->findAttribute(kGameClassAttribute) : nullptr;
    return host && game && host->CreateFromClsidText(game->text);
}

bool AppElementPlace::ChooseAndStartGame()
{
    CGameHost* host = GameHost();
    return host && host->ChooseAndStart();
}

bool AppElementPlace::StartGameFromDetails(ZxGroupInfo& info)
{
    CGameHost* host = GameHost();
    return host && host->StartGameFromDetails(info);
}

void AppElementPlace::ReleaseGame(ZxGroup&)
{
    // The table argument goes unused: the release goes to the one host, whichever table asks.
    if (CGameHost* host = GameHost())
        host->Release();
}

std::optional<std::string> AppElementPlace::LoadGesture(const std::string& name)
{
    // The whole gesture is loaded to prove that the name can be played, then freed on return; only
    // its name goes back to the caller.
    std::unique_ptr<CGesture> gesture = LoadNamedGesture(m_app, name);
    if (!gesture)
        return std::nullopt;
    return gesture->name;
}
