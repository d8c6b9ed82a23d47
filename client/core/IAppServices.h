#pragma once
// Operations of the application object that later client-core work builds and the session
// calls: the favourites menu, the debug line, the pending IM-name lookup, the
// slide-show program and the Enter Chat Room action. Until they are built, tests use a
// recording stand-in.

#include <cstdint>
#include <string>

class TmblList;

class IAppServices
{
public:
    virtual ~IAppServices() = default;

    // CRarozedApp::LoadFavourites: false when the favourites could not be loaded.
    virtual bool LoadFavourites() = 0;
    virtual void ResetFavouritesMenu() = 0;
    // CRarozedApp::AddDebugLine: the active chat page's debug line (shown while debugging).
    virtual void AddDebugLine(const std::string& text) = 0;
    // CRarozedApp::OnLocateResult: the pending IM-name lookup took the answer.
    virtual bool OnLocateResult(uint32_t number, const std::string& text, const TmblList& list) = 0;
    // CSlideShowClient::Execute.
    virtual void ExecuteSlideShow(const std::string& command) = 0;
    // CRarozedApp::OnEnterChatRoom: brings the local user, or the group it leads, into the room.
    virtual void OnEnterChatRoom() = 0;
    // CRarozedApp::OpenUrlExternal: an address or file opened by the system's handler.
    virtual void OpenUrlExternal(const std::string& url) = 0;
};
