/*
 * Gives the edit control tests short calls that send input or read state back. Type, Keys and
 * Chord put their input in the queue and then pump it, so its effect can be checked as soon as
 * they return. Text and Sel ask the control itself, while Count goes through the commands list,
 * which it does not clear. The two clipboard helpers open and close the clipboard themselves.
 */
#pragma once
// The edit control tests' fixture: edits made by style, their text and selection, typing and
// keys through the input queue, and the clipboard's text.

#include "tests/platform/controls/ControlsTestSupport.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace win::test {

class EditTest : public ControlsTest
{
protected:
    HWND MakeEdit(const char* text, DWORD style = 0)
    {
        return Child(WC_EDIT, text, style | WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, 10, 210, 34}, 5);
    }

    static std::string Text(HWND h)
    {
        // One extra character makes room for the terminator; GetWindowText returns the length
        // without it, and the resize cuts the string to that.
        std::string text(size_t(GetWindowTextLength(h)) + 1, '\0');
        text.resize(size_t(GetWindowText(h, text.data(), int(text.size()))));
        return text;
    }

    static std::pair<DWORD, DWORD> Sel(HWND h)
    {
        // Starting at 99 rather than 0 keeps an unanswered message from passing for a caret at the
        // start.
        DWORD a = 99, b = 99;
        SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }

    size_t Count(WORD code) const
    {
        size_t n = 0;
        for (const Command& c : commands)
            n += c.code == code;
        return n;
    }

    static void Type(const std::string& text)
    {
        wm::InjectText(text);
        Pump();
    }

    static void Keys(std::initializer_list<int> vks, bool shift = false)
    {
        if (shift)
            wm::InjectKey(VK_SHIFT, true);
        for (int vk : vks)
            Key(vk);
        if (shift)
            wm::InjectKey(VK_SHIFT, false);
        Pump();
    }

    // One key with modifiers held (VK_SHIFT, VK_CONTROL).
    static void Chord(std::initializer_list<int> held, int vk)
    {
        for (int m : held)
            wm::InjectKey(m, true);
        Key(vk);
        for (int m : held)
            wm::InjectKey(m, false);
        Pump();
    }

    static std::string ClipboardText()
    {
        std::string text;
        if (!OpenClipboard(nullptr))
            return "<busy>";
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }

    static void PutOnClipboard(const std::string& text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        // From here the clipboard owns the memory, so it is not freed.
        SetClipboardData(CF_TEXT, memory);
        CloseClipboard();
    }
};

} // namespace win::test
