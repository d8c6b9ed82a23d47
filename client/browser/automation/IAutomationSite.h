#pragma once
// What the automation owner uses of the windows and commands that later work builds: the status
// picture, the application's server switch and main-window activation, the group objects of the
// room view (their moves, their game window), the avatar windows, the local user's
// tour and the pending list. Each builder implements its part; until then tests use a recording
// stand-in and the running program a minimal one.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class TmblBuffer;
class ZxElement;
class ZxGroup;
class ZxLocator;
class ZxMember;

class IAutomationSite
{
public:
    virtual ~IAutomationSite() = default;

    // CStatusPicture's state: 1 or 2 while the local user's avatar stands in the place.
    virtual int GetStatusState() = 0;
    // CRarozedApp::ActivateMainWindow: brings the main window forward with a pending connection.
    virtual void ActivateMainWindow() = 0;
    // CRarozedApp::ConnectToServer as an automation request (the sign-on that follows sends no
    // stored password); answers the host it stored (a loopback name becomes the edition's default
    // server).
    virtual std::string ConnectToServer(const std::string& host) = 0;

    // ---- group objects of the room view ----
    // The whole group asks to move to the point (group slot 24).
    virtual void MoveGroup(ZxGroup* group, const ZxLocator& point) = 0;
    // Group slot 20: a game table adopts the game's window; other groups ignore it.
    virtual void AttachGameWindow(ZxGroup* group, win::HWND window) = 0;
    // CMember::RequestJoinGame and CMember::RequestJoinGroup of the local user.
    virtual void RequestJoinGame(ZxMember* myself, ZxGroup* table, uint16_t seat) = 0;
    virtual void RequestJoinGroup(ZxMember* myself, ZxGroup* group) = 0;
    // CMyself::PublishIdentity: the local user starts a tour with these seats, name and picture
    // bytes (empty: none).
    virtual void StartTour(uint32_t seatCount, const std::string& name, const std::string& picture) = 0;

    // ---- avatar windows ----
    // The element's picture as its window shows it, encoded; false when it has no window or
    // picture, or the picture does not encode.
    virtual bool EncodePicture(ZxElement* element, std::string& bytes) = 0;
    virtual void DestroyMemberWindow(ZxMember* member) = 0;
    virtual void InvalidateMemberWindow(ZxMember* member) = 0;
    // CMember::CreateWindow as a child of parent, and CMember::MoveWindow (-1 keeps a value).
    virtual bool CreateAvatarWindow(ZxMember* member, win::HWND parent) = 0;
    virtual bool MoveAvatarWindow(ZxMember* member, int left, int top, int width, int height) = 0;

    // CPendingList::SendPrivate: a private text to a member of the place.
    virtual void SendPrivate(uint32_t targetId, const std::string& targetName, const std::string& text,
                             const TmblBuffer& data) = 0;
};
