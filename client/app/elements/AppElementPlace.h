#pragma once
// What the member and group objects ask of the place session, the application and its settings,
// answered by the application object and its current place. Without a place the answers are
// neutral: no picture is being fetched, nothing to open. Games go through the automation owner's
// game host; without one every game request is refused.

#include "client/room/groups/IGroupPlace.h"
#include "client/room/members/IMemberPlace.h"

class CGameHost;
class CRarozedApp;
class IPlaceLinkParsers;
class IScreenSize;

class AppElementPlace : public IMemberPlace, public IGroupPlace
{
public:
    // Each outlives this object.
    AppElementPlace(CRarozedApp& app, IPlaceLinkParsers& links, IScreenSize& screen)
        : m_app(app), m_links(links), m_screen(screen)
    {
    }

    // ---- settings ----
    bool ImagesAutoLoad() override;
    bool AntiPair() override;
    uint16_t MyselfX() override;
    uint16_t MyselfY() override;
    void SaveMyselfPosition(uint16_t x, uint16_t y) override;
    std::string TourPictureSetting(int style) override;
    std::string ResolvePath(const std::string& path) override;
    bool ShowMyRow() override;
    bool GestureSounds() override;
    int BalloonTime() override;
    bool BigFaces() override;
    win::SIZE CurrentAvatarSize() override;

    // ---- pictures fetched one at a time ----
    int PictureFetchFlag() override;
    void SetPictureFetchFlag(int flag) override;
    void RequestNextPicture() override;

    // ---- the place and the application ----
    bool IsAuditoriumPlace() override;
    ZxElement* GetMyPlace() override;
    std::string GetMemberName(const ZxMember& member) override;
    bool IsIgnored(uint32_t memberId, const std::string& name) override;
    void OpenUrlInView(const std::string& address) override;
    IPlaceLinkParsers& LinkParsers() override { return m_links; }
    std::string PlaceAddress() override;
    void ExecuteSlideShow(const std::string& commands) override;

    // ---- the local member ----
    bool MaySpeak() override;
    uint32_t HostId() override;
    void SetSpeaker(int maySpeak, uint32_t hostId) override;
    void RequestReposition() override;

    // ---- games and gestures ----
    // The place follows its own page again.
    void DropGameView() override;
    // The table's attribute 1 names the game's class; one the games key does not list is refused.
    bool CreateGame(ZxGroup& table) override;
    bool ChooseAndStartGame() override;
    bool StartGameFromDetails(ZxGroupInfo& info) override;
    void ReleaseGame(ZxGroup& table) override;
    // The gesture palette finds the file of that name in the settings' gesture folder.
    std::optional<std::string> LoadGesture(const std::string& name) override;

private:
    CGameHost* GameHost() const;

    CRarozedApp& m_app;
    IPlaceLinkParsers& m_links;
    IScreenSize& m_screen;
};
