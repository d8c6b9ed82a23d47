#pragma once
// The application the room view's window tests make their windows with: it records the window
// list, the addresses opened and the Participate commands, and answers with what the test sets.
// Its edition is the test's own strings and switches, or the resource library's edition as the
// program hands it on (LibraryEdition) for a test that shows the library's texts.

#include "client/core/settings/IEditionSource.h"
#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class CDib;
class CNameBubble;

namespace roomtest {

class FakeEdition : public IEditionSource
{
public:
    std::map<unsigned, std::string> strings;
    std::string GetEditionString(unsigned index) override
    {
        auto it = strings.find(index);
        return it == strings.end() ? std::string() : it->second;
    }
    std::string LoadString(unsigned) override { return {}; }
    int GetSendFile() override { return sendFile; }
    int IsUseAvatarService() override { return avatarService; }
    // The library's switches, as the test sets them.
    int sendFile = 1;
    int avatarService = 0;
};

class LibraryEdition : public IEditionSource
{
public:
    std::string GetEditionString(unsigned index) override
    {
        char buffer[80] = {};
        ::GetString(index, buffer);
        return buffer;
    }
    std::string LoadString(unsigned id) override { return win::AfxLoadString(id); }
    int GetSendFile() override { return ::GetSendFile(); }
    int IsUseAvatarService() override { return ::IsUseAvatarService(); }
};

// Asks for the resource library's edition in place of the test's strings.
struct WithLibraryEdition
{
};
inline constexpr WithLibraryEdition kLibraryEdition{};

class FakeRoomApp : public IRoomApp
{
public:
    FakeRoomApp() = default;
    explicit FakeRoomApp(WithLibraryEdition) : libraryEdition(true) {}

    std::vector<win::CWnd*> windows;
    bool modal = false;
    std::vector<std::string> opened;
    std::string animationUrl;
    std::string serverHost = "chat.example.org";
    win::HFONT chatFont = nullptr;
    CDib* background = nullptr;
    CNameBubble* bubble = nullptr;
    FakeEdition edition;
    // The resource library's edition answers in place of edition.
    bool libraryEdition = false;
    bool largeText = false;
    bool timeStamp = false;
    bool privateRoom = false;
    int newImWindows = 0;
    int participations = 0;

    void AddWindow(win::CWnd* wnd) override { windows.push_back(wnd); }
    void RemoveWindow(win::CWnd* wnd) override { std::erase(windows, wnd); }
    bool IsModal() override { return modal; }
    void OpenUrlExternal(const std::string& address) override { opened.push_back(address); }
    std::string GetAnimationUrl() override { return animationUrl; }
    std::string GetServerHost() override { return serverHost; }
    win::HFONT GetChatFont() override { return chatFont; }
    CDib* GetBackgroundPicture() override { return background; }
    CNameBubble* GetNameBubble() override { return bubble; }
    IEditionSource& Edition() override
    {
        if (libraryEdition)
            return m_library;
        return edition;
    }
    bool GetLargeText() override { return largeText; }
    bool GetTimeStamp() override { return timeStamp; }
    bool IsInPrivateRoom() override { return privateRoom; }
    void ShowNewImWindow() override { ++newImWindows; }
    void OnParticipate() override { ++participations; }

private:
    LibraryEdition m_library;
};

} // namespace roomtest
