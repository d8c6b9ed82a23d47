#pragma once
// The headless presenter, the default: windows are shown nowhere but in the virtual screen,
// which can be saved as a picture, and input is given by these calls (they queue it as a
// display would; the windows take it when their thread pumps its messages).

#include "platform/user/wm/Presenter.h"

#include <string>
#include <vector>

namespace win::present {

class HeadlessPresenter
{
public:
    // The whole virtual screen, or the part of it in `area`, as PNG.
    static bool SaveScreenPng(const std::string& path, const RECT* area = nullptr);
    // One window as the screen shows it (its rectangle, whatever lies over it included).
    static bool SaveWindowPng(HWND hwnd, const std::string& path);

    static void MoveMouse(POINT screen);
    static void Click(POINT screen, wm::MouseButton button = wm::MouseButton::Left);
    static void DoubleClick(POINT screen);
    // Presses at from, moves to to in a few steps, releases there.
    static void Drag(POINT from, POINT to, wm::MouseButton button = wm::MouseButton::Left);
    static void KeyPress(int vk);
    // Holds the modifiers (VK_SHIFT, VK_CONTROL, VK_MENU) around the key.
    static void KeyCombo(const std::vector<int>& modifiers, int vk);
    // Types text: characters of the keyboard layout as key presses (with Shift where needed),
    // anything else as characters.
    static void Type(const std::string& utf8);
    static bool DropFiles(POINT screen, const std::vector<std::string>& files);
    static bool DropText(POINT screen, const std::string& text);
};

} // namespace win::present
