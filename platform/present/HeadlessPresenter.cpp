/*
 * Turns whole gestures and typed text into single injected events, in the order a hand would make
 * them, and saves the composed screen as PNG. The larger gestures are built from the smaller ones,
 * and nothing is kept between calls.
 */
#include "platform/present/HeadlessPresenter.h"

#include "platform/gdi/Png.h"
#include "platform/present/Compositor.h"

namespace win::present {

bool HeadlessPresenter::SaveScreenPng(const std::string& path, const RECT* area)
{
    return gdi::SavePng(*ComposeScreen(area), path);
}

bool HeadlessPresenter::SaveWindowPng(HWND hwnd, const std::string& path)
{
    RECT r;
    if (!GetWindowRect(hwnd, &r))
        return false;
    return SaveScreenPng(path, &r);
}

void HeadlessPresenter::MoveMouse(POINT screen)
{
    wm::InjectMouseMove(screen);
}

void HeadlessPresenter::Click(POINT screen, wm::MouseButton button)
{
    wm::InjectMouseMove(screen);
    wm::InjectMouseButton(button, true, screen);
    wm::InjectMouseButton(button, false, screen);
}

void HeadlessPresenter::DoubleClick(POINT screen)
{
    Click(screen);
    Click(screen);
}

void HeadlessPresenter::Drag(POINT from, POINT to, wm::MouseButton button)
{
    wm::InjectMouseMove(from);
    wm::InjectMouseButton(button, true, from);
    constexpr int kSteps = 4;
    // Multiplying before dividing lands the last step exactly on `to`: from x 10 to 30 the moves
    // go to 15, 20, 25, 30.
    for (int i = 1; i <= kSteps; ++i)
        wm::InjectMouseMove(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
    wm::InjectMouseButton(button, false, to);
}

void HeadlessPresenter::KeyPress(int vk)
{
    wm::InjectKey(vk, true);
    wm::InjectKey(vk, false);
}

void HeadlessPresenter::KeyCombo(const std::vector<int>& modifiers, int vk)
{
    for (int m : modifiers)
        wm::InjectKey(m, true);
    KeyPress(vk);
    // Released in reverse, so the modifier pressed first is let go last.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        wm::InjectKey(*it, false);
}

void HeadlessPresenter::Type(const std::string& utf8)
{
    std::string other;
    auto flush = [&] {
        if (!other.empty())
            wm::InjectText(other);
        other.clear();
    };
    for (unsigned char c : utf8) {
        SHORT scan = c < 0x80 ? VkKeyScan(CHAR(c)) : SHORT(-1);
        // -1 means no key gives the character, 0x600 that it needs Ctrl or Alt. Bytes from 0x80 up
        // take this path too, so a multi-byte character stays whole.
        if (scan == -1 || (scan & 0x600)) {
            other.push_back(char(c));
            continue;
        }
        // Text gathered so far goes in before this key, which keeps the typed order.
        flush();
        if (scan & 0x100)
            KeyCombo({VK_SHIFT}, scan & 0xFF);
        else
            KeyPress(scan & 0xFF);
    }
    flush();
}

bool HeadlessPresenter::DropText(POINT screen, const std::string& text)
{
    return wm::InjectDropText(screen, text);
}

bool HeadlessPresenter::DropFiles(POINT screen, const std::vector<std::string>& files)
{
    return wm::InjectDropFiles(screen, files);
}

} // namespace win::present
