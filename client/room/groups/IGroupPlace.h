#pragma once
// What the group objects use of the place session, the local member and the settings.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

class IPlaceLinkParsers;

class IGroupPlace
{
public:
    virtual ~IGroupPlace() = default;

    // ---- settings ----
    virtual bool ImagesAutoLoad() = 0;
    // "Sounds" in section "Gesture".
    virtual bool GestureSounds() = 0;
    virtual int BalloonTime() = 0;
    virtual bool BigFaces() = 0;
    // The show-my-row mode of the auditorium's side pane.
    virtual bool ShowMyRow() = 0;
    // The current avatar size (AvatarMetrics::current).
    virtual win::SIZE CurrentAvatarSize() = 0;
    // "MyselfXPos" / "MyselfYPos".
    virtual void SaveMyselfPosition(uint16_t x, uint16_t y) = 0;

    // ---- pictures fetched one at a time (CMember's picture-fetch flag: 1 when none is asked) ----
    virtual int PictureFetchFlag() = 0;
    virtual void SetPictureFetchFlag(int flag) = 0;
    // The place asks for the next element whose picture is missing.
    virtual void RequestNextPicture() = 0;

    // ---- the place ----
    // CPlace::OpenUrl with 1, 1: the address opens in the place's view.
    virtual void OpenUrlInView(const std::string& address) = 0;
    virtual IPlaceLinkParsers& LinkParsers() = 0;
    // The place's own address (its info data).
    virtual std::string PlaceAddress() = 0;
    // CSlideShowClient::Execute through a client made for this one command.
    virtual void ExecuteSlideShow(const std::string& commands) = 0;

    // ---- the local member (CMyself) ----
    virtual bool MaySpeak() = 0;
    virtual uint32_t HostId() = 0;
    virtual void SetSpeaker(int maySpeak, uint32_t hostId) = 0;
    // CMember::RequestReposition on the local member.
    virtual void RequestReposition() = 0;

    // ---- the ignore list and gestures ----
    virtual bool IsIgnored(uint32_t memberId, const std::string& name) = 0;
    // Finds the gesture of that name in the gesture palette and loads it with load mask 6; its
    // display name when it loaded.
    virtual std::optional<std::string> LoadGesture(const std::string& name) = 0;
};
