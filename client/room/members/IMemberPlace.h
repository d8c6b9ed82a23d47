#pragma once
// What the member objects use of the place session, the settings, the ignore list and the
// game host.

#include <cstdint>
#include <string>

class ZxElement;
class ZxGroup;
class ZxGroupInfo;
class ZxMember;

class IMemberPlace
{
public:
    virtual ~IMemberPlace() = default;

    // ---- settings ----
    virtual bool ImagesAutoLoad() = 0;
    virtual bool AntiPair() = 0;
    // "MyselfXPos" / "MyselfYPos" (2000 when unset).
    virtual uint16_t MyselfX() = 0;
    virtual uint16_t MyselfY() = 0;
    virtual void SaveMyselfPosition(uint16_t x, uint16_t y) = 0;
    // "2Picture" for style 2, "11Picture" for any other, as stored (maybe empty).
    virtual std::string TourPictureSetting(int style) = 0;
    // A path without a folder root taken inside the home folder.
    virtual std::string ResolvePath(const std::string& path) = 0;
    // The show-my-row mode of the auditorium's side pane.
    virtual bool ShowMyRow() = 0;

    // ---- pictures fetched one at a time (1 while none is asked) ----
    virtual int PictureFetchFlag() = 0;
    virtual void SetPictureFetchFlag(int flag) = 0;
    // The place asks for the next element whose picture is missing.
    virtual void RequestNextPicture() = 0;

    // ---- the place and the application ----
    virtual bool IsAuditoriumPlace() = 0;
    // CRarozedApp::GetMyPlace: the container that holds the local user.
    virtual ZxElement* GetMyPlace() = 0;
    virtual std::string GetMemberName(const ZxMember& member) = 0;
    virtual bool IsIgnored(uint32_t memberId, const std::string& name) = 0;
    // The place drops the game view.
    virtual void DropGameView() = 0;

    // ---- game host ----
    // Creates the game control of the table (attribute 1 names it); false when refused.
    virtual bool CreateGame(ZxGroup& table) = 0;
    virtual bool ChooseAndStartGame() = 0;
    virtual bool StartGameFromDetails(ZxGroupInfo& info) = 0;
    virtual void ReleaseGame(ZxGroup& table) = 0;
};
