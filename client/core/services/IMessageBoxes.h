#pragma once
// The application's message boxes: one service for every window that shows one. A box made of
// string ids reads the prefix string, ": " when the prefix is longer than two characters, then the
// format strings filled with the arguments. A shown box is task-modal and shows now; a posted one
// waits for the chat window's turn, so that it never shows inside a library call.

#include "platform/base/Format.h"

#include <span>
#include <string>

class IMessageBoxes
{
public:
    // A message box has no icon and one format string; an info box has the information icon and
    // a second format string (0: none) directly behind the first.
    enum class Kind
    {
        Message,
        Info
    };
    struct Ids
    {
        unsigned prefixId = 0;
        unsigned formatId = 0;
        unsigned formatId2 = 0;
    };

    virtual ~IMessageBoxes() = default;

    virtual void ShowFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args) = 0;
    virtual void PostFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args) = 0;
    // A ready text: no icon when plain, else the information icon.
    virtual void ShowMessageText(int plain, const std::string& text) = 0;
    virtual void PostMessageText(int plain, const std::string& text) = 0;

    template <typename... Args> void ShowMessageBox(unsigned prefixId, unsigned formatId, const Args&... args)
    {
        const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
        ShowFormattedBox(Kind::Message, {prefixId, formatId, 0}, std::span(list, sizeof...(Args)));
    }
    template <typename... Args> void PostMessageBox(unsigned prefixId, unsigned formatId, const Args&... args)
    {
        const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
        PostFormattedBox(Kind::Message, {prefixId, formatId, 0}, std::span(list, sizeof...(Args)));
    }
    template <typename... Args>
    void ShowInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2, const Args&... args)
    {
        const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
        ShowFormattedBox(Kind::Info, {prefixId, formatId, formatId2}, std::span(list, sizeof...(Args)));
    }
    template <typename... Args>
    void PostInfoBox(unsigned prefixId, unsigned formatId, unsigned formatId2, const Args&... args)
    {
        const win::FormatArg list[] = {win::FormatArg(args)..., win::FormatArg(0)};
        PostFormattedBox(Kind::Info, {prefixId, formatId, formatId2}, std::span(list, sizeof...(Args)));
    }
};
