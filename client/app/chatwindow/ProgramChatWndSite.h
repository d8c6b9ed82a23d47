#pragma once
// The chat window's site in the program: the application object and the edition answer it, and
// it holds the neighbours the window hands on to its parts (the tab host's application side, the
// page maker with the input and broadcast pages' sites, the directory program's partner, the idle
// count's partner, the window layout record, what the menu rules read and the rectangle animator's
// partner). The splash is the real one, the page maker makes the community's conversation pages
// and the member-window registry is the program's, as are the favourite places the menu rules
// fill the popup from and the places manager the end of a session closes; the in-place transfer
// takes the window's 0x508 and the end of a session.

#include "client/app/chatwindow/ProgramAnimatorSite.h"
#include "client/app/chatwindow/ProgramBroadcastPageSite.h"
#include "client/app/chatwindow/ProgramChatInputSite.h"
#include "client/app/browsersites/ProgramDirectorySite.h"
#include "client/app/chatwindow/ProgramIdleSite.h"
#include "client/app/chatwindow/ProgramMenuState.h"
#include "client/app/chatwindow/ProgramTabHostSite.h"
#include "client/community/im/ImPageMaker.h"
#include "client/room/chatwnd/CWindowLayout.h"
#include "client/room/chatwnd/IInPlaceTransfer.h"
#include "client/room/chatwnd/IChatWndSite.h"

class AppBrowserHost;
class CRarozedApp;
class IChatLines;
class IPlaceLinkParsers;
class ProgramMemberWindows;
class ProgramPeople;
class ProgramBrowserFrames;
class ProgramChatWindow;
class ProgramRoomWindows;
class IStatusPicture;
class IRoomApp;
class ProgramPlaces;

// What the site serves from besides the application; each outlives the site.
struct ChatWndSiteParts
{
    ProgramChatWindow* chat = nullptr;
    ProgramRoomWindows* roomWindows = nullptr;
    AppBrowserHost* browserHost = nullptr;
    IPlaceLinkParsers* placeLinks = nullptr;
    IStatusPicture* statusPicture = nullptr;
    ProgramMemberWindows* memberWindows = nullptr;
    ProgramPeople* people = nullptr;
    ProgramPlaces* places = nullptr;
    // May be null: the close steps and the directory's partner then reach no browser frame, and
    // the window's 0x508 and the end of the session no transfer.
    ProgramBrowserFrames* browserFrames = nullptr;
    IInPlaceTransfer* transfers = nullptr;
    IRoomApp* roomApp = nullptr;
};

class ProgramChatWndSite : public IChatWndSite
{
public:
    // None of the parts may be null but those marked so; the chat lines are those its pages write.
    ProgramChatWndSite(CRarozedApp& app, IChatLines& lines, const ChatWndSiteParts& parts);
    ProgramChatWndSite(const ProgramChatWndSite&) = delete;
    ProgramChatWndSite& operator=(const ProgramChatWndSite&) = delete;

    ITabHostSite& TabHostSite() override { return m_tabHostSite; }
    IChatPageMaker& PageMaker() override { return m_pageMaker; }
    IDirectorySite& DirectorySite() override { return m_directorySite; }
    IIdleSite& IdleSite() override { return m_idleSite; }
    CWindowLayout& WindowLayout() override { return m_layout; }
    IChatMenuState& MenuState() override { return m_menuState; }
    IRectAnimatorSite& AnimatorSite() override { return m_animatorSite; }

    bool GetToolBarItem(int bar, int index, ToolBarItem& item) override;
    int GetAnimationFrames() override;
    int GetAnimationRightSpace() override;
    bool IsCloseNetscapeOnExit() override;

    bool IsEmbeddedBrowser() override;
    int GetLayoutMode() override;
    SavedWindowPlace GetSavedWindowPlace() override;
    void ShowSplash() override;
    bool OnCoreMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
    void RedrawAllWindows() override;
    void OnAvatarCommand(win::UINT commandId) override;

    std::unique_ptr<IPeoplePane> MakePeoplePane() override;
    std::string EmoticonPath() override;
    std::string GestureFolder() override;

    bool IsAuditoriumPlace() override;
    std::string GetMemberName(ZxMember& member) override;

    void HideBrowserWindow() override;
    void CloseBrowserWindow() override;
    win::CWnd* GetBrowserFrameView() override;
    void PostQuit() override;
    void Disconnect() override;

    void DestroyPlacesWindow() override;
    void RemoveAllMemberWindows() override;
    void HideOwnAvatar() override;
    void CloseTransferSession() override;
    void SetStatusPictureState(int state) override;

    // The input pages' site, which serves the gesture calls from the people manager's palette.
    ProgramChatInputSite& InputSite() { return m_inputSite; }

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    IStatusPicture& m_statusPicture;
    ProgramTabHostSite m_tabHostSite;
    ProgramChatInputSite m_inputSite;
    ProgramBroadcastPageSite m_broadcastSite;
    ImPageMaker m_pageMaker;
    ProgramDirectorySite m_directorySite;
    ProgramIdleSite m_idleSite;
    CWindowLayout m_layout;
    ProgramMenuState m_menuState;
    ProgramAnimatorSite m_animatorSite;
    ProgramMemberWindows& m_memberWindows;
    ProgramPeople* m_people;
    IInPlaceTransfer* m_transfers;
    ProgramBrowserFrames* m_browserFrames;
    IRoomApp& m_roomApp;
};
