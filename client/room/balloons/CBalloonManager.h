#pragma once
// The chat balloons of one chat window: every balloon shown beside an avatar (or a picture
// window), timed by one timer of the chat window, their gesture animations stepped on its ticks,
// the gesture sound of one balloon at a time, and the tails the owners draw. Owners call
// RemoveBalloons when they move, hide or go, and DrawTails from their paint.

#include "platform/framework/CWnd.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CBalloonWnd;
class CGesture;
class IChatWordFilter;
class IGestureSound;
class IRoomApp;

// One listed balloon.
struct CBalloonEntry
{
    win::CWnd* owner = nullptr;
    CBalloonWnd* balloon = nullptr;
    int ticks = 0;
    int lifetime = 0;
    int side = 0;
};

class CBalloonManager
{
public:
    static constexpr win::UINT_PTR kTimerId = 1000;
    static constexpr win::UINT kTickMs = 200;
    // Below the owner only with less room than this above it.
    static constexpr int kRoomAbove = 101;

    // chatWindow owns the timer and passes its ticks to OnTimer; the gesture sounds go to the
    // players (none: nothing plays). The balloons join the application's window list; it outlives
    // the manager.
    CBalloonManager(win::CWnd* chatWindow, IRoomApp& app, IGestureSound* players = nullptr);
    // The application whose window list the balloons join.
    IRoomApp& App() const { return m_app; }
    // Closes every balloon still there and stops the sound.
    ~CBalloonManager();
    CBalloonManager(const CBalloonManager&) = delete;
    CBalloonManager& operator=(const CBalloonManager&) = delete;

    // The word filter the texts go through; null for none.
    void SetWordFilter(const IChatWordFilter* filter) { m_wordFilter = filter; }
    const IChatWordFilter* GetWordFilter() const { return m_wordFilter; }

    // Shows a balloon for the owner window inside the anchor window, in place of the owner's
    // present one; nothing for an empty text without a gesture, nor when the timer cannot run or
    // no side of the owner is free.
    void AddBalloon(win::CWnd* owner, win::CWnd* anchor, int lifetime, win::COLORREF background, int fontSize,
                    const std::string& text, const CGesture* gesture);
    // Removes the owner's first balloon; the owner is repainted (its tail goes) unless noRepaint.
    void RemoveBalloons(win::CWnd* owner, bool noRepaint);
    // Removes that balloon (a click on it).
    void RemoveBalloon(CBalloonWnd* balloon);
    // A balloon window that is being destroyed leaves the lists, and takes its sound along.
    void ForgetBalloon(CBalloonWnd* balloon);
    // Draws the tails of the owner's balloons in its client coordinates.
    void DrawTails(win::CWnd* owner, win::HDC dc);
    // The chat window's WM_TIMER; other ids are not ours.
    void OnTimer(win::UINT_PTR id);

    // The free side for a balloon of the owner inside the anchor rectangle (screen coordinates):
    // 0 above-left, 1 above-right, 2 below-left, 3 below-right.
    int ChooseSide(const win::RECT& anchorRect, win::CWnd* owner) const;

    // The gesture sound: a private copy, played when its balloon reaches the sound frame. Setting
    // one stops the one before. kind: 0 WAV, else MP3.
    void SetSound(CBalloonWnd* balloon, std::span<const uint8_t> data, int kind);
    void PlaySound(CBalloonWnd* balloon);
    void StopSound();

    // Ticks a balloon lives: the given lifetime, and as much again in proportion to the text's
    // length in bytes, up to 100.
    static int ListedLifetime(int lifetime, size_t textBytes);

    const std::vector<CBalloonEntry>& Entries() const { return m_entries; }
    win::UINT_PTR GetTimerId() const { return m_timerId; }
    CBalloonWnd* GetSoundOwner() const { return m_soundOwner; }

private:
    IRoomApp& m_app;
    // Hides the balloon and lets it close; it is destroyed from the message loop.
    static void CloseBalloon(CBalloonWnd* balloon);
    static void Repaint(win::CWnd* owner);
    void RemoveEntry(size_t index, bool noRepaint);
    void StopTimerWhenIdle();

    win::CWnd* m_chatWindow;
    const IChatWordFilter* m_wordFilter = nullptr;
    std::vector<CBalloonEntry> m_entries;
    // Every balloon window alive, listed or closing, so none outlives the manager.
    std::vector<CBalloonWnd*> m_windows;
    win::UINT_PTR m_timerId = 0;
    IGestureSound* m_players;
    std::vector<uint8_t> m_sound;
    bool m_hasSound = false;
    int m_soundKind = 0;
    CBalloonWnd* m_soundOwner = nullptr;
};
