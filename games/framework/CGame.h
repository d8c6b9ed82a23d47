#pragma once
// The base of a module's one game object. The group calls it for every host call and game
// message, the board window (part 2) for input, timers and sizes. Every operation has a default,
// so a game overrides only what it uses. The game-service client is the base's too
// (CGameService.cpp).

#include "games/framework/CSpriteStage.h"
#include "games/framework/GameOptions.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CBoardPiece;
class CBoardWnd;
class CGameAboutDlg;
class CGameGroup;
class CGameMessageDlg;

class CGame : public win::CCmdTarget
{
public:
    explicit CGame(const GameOptions& options);
    ~CGame() override;

    const GameOptions& Options() const { return m_options; }
    CGameGroup* Group() const { return m_group; }
    // The context deletes the group (its last host went away).
    void ForgetGroup() { m_group = nullptr; }
    bool IsLeaderAtStart() const { return m_leaderAtStart; }

    // ---- pointer input (board window) ----
    virtual void OnMouseMove(int, int) {}
    virtual void OnLButtonDown(int, int) {}
    virtual void OnLButtonUp(int, int) {}
    virtual void OnRButtonUp(int, int) {}
    // ---- the host's game ----
    // Overrides call the base first (it stores the group).
    virtual void StartGame(CGameGroup* group, bool isLeader);
    // Overrides call the base last (it drops the queued service requests).
    virtual void EndGame();
    virtual void OnGameMessage(const uint8_t*, uint32_t, uint32_t, int32_t) {}
    virtual void OnNewGame() {}
    virtual void OnBoardCommand(int) {}
    virtual void SetResumeValue(uint32_t) {}
    virtual void LoadSavedGame() {}
    virtual void SaveGame() {}
    virtual void RemoveSavedGame() {}
    virtual void NewGameRequest(int32_t) {}
    virtual void NewGameReject() {}
    virtual void NewGameDispatch(const uint8_t*, uint32_t) {}
    virtual void StateRequest(const StateRequestInfo&) {}
    virtual void StateDispatch(const uint8_t*, uint32_t) {}
    virtual void MemberLeft(int32_t, int32_t) {}
    virtual void MemberJoined(int32_t, int32_t) {}
    virtual void OnMemberEnumerated(int32_t, int32_t) {}
    // A text the game service sent to the table; shown as a notice.
    virtual void ShowText(const std::string& text) { ShowNotice(text); }
    virtual void OnPopupMenu(int, int) {}
    virtual bool IsClosing() const { return m_closing; }
    virtual void SetClosing() { m_closing = true; }
    virtual bool IsMenuOpen() const { return m_popupMenu != nullptr; }
    virtual long OnMciNotify(uintptr_t, intptr_t) { return 0; }
    virtual void OnTimer() {}
    virtual void OnSize() {}
    // ---- hooks the framework calls directly ----
    virtual void OnAnimationDone(int, const uint8_t*, uint32_t) {}
    virtual void OnTick() {}
    virtual void OnDialogResult(int, int) {}
    virtual void OnDialogClosed(int) {}
    // A modeless notice to the user (never a nested loop inside a host call), over the notice
    // template of the module's resources. While a notice of the same text is open, a second one
    // is only traced.
    virtual void ShowNotice(const std::string& text);
    // The notices open now, by text.
    const std::map<std::string, CGameMessageDlg*>& OpenNotices() const { return m_notices; }

    // ---- the board window ----
    CBoardWnd* Board() const { return m_board; }
    void SetBoard(CBoardWnd* board) { m_board = board; }
    // Asks the board to go (CBoardWnd::SafeDestroy); while the popup menu is open it stays,
    // closing, until PopupMenuClosed.
    void DestroyBoard();
    // The game's popup menu returned: forgets its handle and deletes a board whose closing was
    // put off meanwhile.
    void PopupMenuClosed();
    // The first submenu of the module's menu resource `id`, shown at the board's point (x, y)
    // by TrackPopupMenu with `flags` once `prepare` set its checks and enabling. While it is open
    // the board's closing waits; a board whose cursor is held keeps its cursor until then and
    // shows the arrow after. Answers what tracking answered (the command picked under
    // TPM_RETURNCMD), or nothing where there is no board, a menu is open already, the menu
    // failed to load, or the table closed meanwhile (the board is gone then).
    struct PopupMenu
    {
        int id;
        win::UINT flags;
        bool holdCursor = false;
    };
    std::optional<int> ShowPopupMenu(const PopupMenu& menu, int x, int y,
                                     const std::function<void(win::HMENU popup)>& prepare = {});
    // The board's deferred deletion completed: a later board is live again.
    void ClearClosing() { m_closing = false; }
    CSpriteStage& Sprites() { return m_sprites; }
    // The module's About box while one is open.
    CGameAboutDlg*& AboutBox() { return m_aboutBox; }

    // The resources of the game's module (current when the game started) made current for the
    // scope: the board's messages come from the program's loop, where the program's are current,
    // and the game then loads its own menus, dialogs and pictures. No game, or one not started
    // yet, leaves the caller's current.
    class OwnResources
    {
    public:
        explicit OwnResources(const CGame* game);
        ~OwnResources();
        OwnResources(const OwnResources&) = delete;
        OwnResources& operator=(const OwnResources&) = delete;

    private:
        win::HMODULE m_callers;
    };

    // Pictures from the module's resources ("GIFIMAGE" unless a type is given); the holder
    // records whether the load succeeded.
    CBoardPiece* CreatePiece(const char* name);
    CBoardPiece* CreatePieceWithTransparency(const char* name, win::COLORREF color);
    CBoardPiece* CreatePieceOfType(const char* name, const char* type);
    // A piece at its own size; nothing for none.
    void DrawPicture(CBoardPiece* piece, int x, int y, win::HDC dc);
    void BlitBitmap(win::HBITMAP bitmap, int x, int y, int width, int height, win::HDC dc);

    // ---- leader exchange ----
    // 1009 to the leader: empty, or with the version word 1 (five-dice form).
    void RequestState(bool withVersion = false);

    // ---- the game service (type 328) ----
    static constexpr int16_t kGameServiceType = 328;
    enum ServiceRequest : int32_t
    {
        kRequestOpen = 1,
        kRequestMemberJoined = 2,
        kRequestGameStarted = 3,
        kRequestSessionEnd = 4,
        kRequestResult = 5,
        kRequestResumed = 6,
        kRequestStatistics = 7,
    };
    void ServiceOpen(uint32_t gameCode, const std::string& text);
    // The versioned open: game code, then the build.
    void ServiceOpenWithBuild(uint32_t gameCode, const std::string& text, uint32_t build);
    void ServiceMemberJoined(uint32_t value, const std::string& name);
    void ServiceGameStarted();
    void ServiceSessionEnd(uint32_t reason);
    // values: two, or four when count is above 2.
    void ServiceGameResult(uint32_t count, std::span<const uint32_t> values);
    // Sent at once with the record id in front, never queued.
    void ServiceStatistics(std::span<const uint32_t> values);
    void OnServiceAnswer(int32_t id, int32_t srvSendType, const uint8_t* data, uint32_t length);

    int ServiceState() const { return m_serviceState; }
    uint32_t RecordId() const { return m_recordId; }
    bool InGame() const { return m_inGame; }

protected:
    void* m_popupMenu = nullptr;

private:
    struct QueuedRequest
    {
        int32_t number;
        std::string text;
        std::vector<uint32_t> values;
    };
    void OpenService(const std::string& text, std::span<const uint32_t> values);
    void SendOrQueue(int32_t number, const std::string& text, std::vector<uint32_t> values);
    void FireRequest(int32_t number, const std::string& text, std::span<const uint32_t> values);

    GameOptions m_options;
    CGameGroup* m_group = nullptr;
    CBoardWnd* m_board = nullptr;
    CSpriteStage m_sprites{*this};
    CGameAboutDlg* m_aboutBox = nullptr;
    bool m_leaderAtStart = false;
    bool m_closing = false;
    win::HMODULE m_resources = nullptr;
    std::map<std::string, CGameMessageDlg*> m_notices;

    uint32_t m_recordId = 0;
    int32_t m_serviceId = 0;
    int m_serviceState = 0;
    bool m_inGame = false;
    bool m_resultSent = false;
    bool m_resumed = false;
    std::vector<QueuedRequest> m_queue;
};
