#pragma once
// What the board tests share: this program's resources made current (GameFrameworkTests.zxr), a
// game that writes down every call the board makes, and a visible top-level window at the
// screen's corner holding the board, so that window, client and screen coordinates agree.

#include "games/framework/CBoardWnd.h"
#include "games/framework/CGame.h"
#include "platform/base/Clock.h"
#include "platform/framework/COleControlModule.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/DisplayDepthForTest.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/Presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace boardtest {

using namespace win;

// Resource ids of GameFrameworkTests.zxr.
inline constexpr int kBackground = 600;
inline constexpr int kStrip = 601; // 16 x 64, four frames; 601-621 are the same strip
inline constexpr int kMissing = 699;
inline constexpr COLORREF kGreen = RGB(0, 128, 0);
inline constexpr COLORREF kNavy = RGB(0, 0, 128);
inline constexpr COLORREF kGrey = RGB(192, 192, 192); // the board class's background
inline constexpr COLORREF kStateColors[5] = {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90),
                                             RGB(100, 110, 120), RGB(130, 140, 150)};
inline constexpr COLORREF kFrameColors[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};

inline COleControlModule& TestProgram()
{
    static COleControlModule module(reinterpret_cast<const void*>(&TestProgram));
    return module;
}

class RecordingGame : public CGame
{
public:
    RecordingGame() : CGame(GameOptions{}) {}

    void OnMouseMove(int x, int y) override { Note("move", x, y); }
    void OnLButtonDown(int x, int y) override { Note("down", x, y); }
    void OnLButtonUp(int x, int y) override { Note("up", x, y); }
    void OnRButtonUp(int x, int y) override { Note("rup", x, y); }
    void OnBoardCommand(int id) override { log.push_back("command " + std::to_string(id)); }
    void OnPopupMenu(int x, int y) override
    {
        Note("popup", x, y);
        if (onPopup)
            onPopup();
    }
    void OnSize() override { log.push_back("size"); }
    long OnMciNotify(uintptr_t wParam, intptr_t lParam) override
    {
        Note("mci", int(wParam), int(lParam));
        return 7;
    }
    void OnTimer() override
    {
        log.push_back("timer");
        Sprites().List().StepAll();
    }
    void OnTick() override { ++ticks; }
    void OnAnimationDone(int tag, const uint8_t* data, uint32_t length) override
    {
        log.push_back("done " + std::to_string(tag) + " " + std::string(reinterpret_cast<const char*>(data), length));
        if (onDone)
            onDone(tag);
    }
    void OnDialogResult(int id, int accepted) override
    {
        log.push_back("result " + std::to_string(id) + " " + std::to_string(accepted));
    }
    void OnDialogClosed(int id) override { log.push_back("closed " + std::to_string(id)); }
    // A popup-menu command of the game's own table.
    static constexpr UINT kMenuCommand = 4001;
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CGame::GetMessageMap(), {MapCommand(kMenuCommand, &RecordingGame::OnMenuCommand)});
        return &map;
    }
    void OnMenuCommand() { log.push_back("menu command"); }

    // Holds a popup menu handle while the test's steps run, as a tracked menu does.
    void TrackMenu(const std::function<void()>& whileOpen)
    {
        m_popupMenu = reinterpret_cast<void*>(1);
        whileOpen();
        PopupMenuClosed();
    }

    // Pointer notes without the moves, which every injected click brings.
    std::vector<std::string> Clicks() const
    {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("move", 0) != 0 && l != "timer")
                out.push_back(l);
        return out;
    }

    std::vector<std::string> log;
    int ticks = 0;
    std::function<void()> onPopup;
    std::function<void(int)> onDone;

private:
    void Note(const char* what, int x, int y)
    {
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

inline int Pump()
{
    int n = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && ++n < 100000) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return n;
}

inline COLORREF Pixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

// A host window of the given client size at the screen's top-left corner, and the game.
class BoardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseVirtual();
        m_resources.emplace(TestProgram());
    }
    void TearDown() override
    {
        if (game.Board())
            delete game.Board();
        if (m_host)
            DestroyWindow(m_host);
        ReleaseCapture();
        Pump();
        m_resources.reset();
        SetDisplayBitsPerPixelForTest(0);
        clock::UseReal();
    }

    HWND MakeHost(int width, int height)
    {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "BoardTestHost";
        RegisterClass(&wc);
        m_host = CreateWindowEx(0, "BoardTestHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                                nullptr, nullptr, nullptr, nullptr);
        return m_host;
    }

    // A board of the given size shown over the host's whole client area.
    CBoardWnd* MakeBoard(int boardWidth, int boardHeight, int clientWidth, int clientHeight,
                         int background = kBackground, bool popup = true)
    {
        MakeHost(clientWidth, clientHeight);
        auto* board = new CBoardWnd(&game, CWnd::FromHandle(m_host), RECT{0, 0, boardWidth, boardHeight},
                                    background, /*resizable=*/true, popup);
        game.SetBoard(board);
        board->MoveWindow(0, 0, clientWidth, clientHeight);
        board->ShowWindow(SW_SHOW);
        Pump();
        game.log.clear();
        return board;
    }

    RecordingGame game;
    HWND m_host = nullptr;

private:
    std::optional<ModuleResourceScope> m_resources;
};

inline void Click(POINT p)
{
    wm::InjectMouseMove(p);
    wm::InjectMouseButton(wm::MouseButton::Left, true, p);
    wm::InjectMouseButton(wm::MouseButton::Left, false, p);
    Pump();
}

} // namespace boardtest
