#pragma once
// The program's message boxes as a test sees them: every box, shown or posted, is kept with its
// string ids and its arguments as texts (a number as its decimal digits), and handed to Took,
// which a window's double overrides to log it as that window's tests read it.

#include "client/core/services/IMessageBoxes.h"

#include <string>
#include <vector>

class RecordingMessageBoxes : public IMessageBoxes
{
public:
    struct Box
    {
        bool posted = false;
        // A ready text has no ids; plain tells its icon.
        bool readyText = false;
        Kind kind = Kind::Message;
        Ids ids{};
        std::vector<std::string> args{};
        std::string text{};
        int plain = 1;
    };
    std::vector<Box> taken;

    void ShowFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args) override
    {
        Take(Formatted(false, kind, ids, args));
    }
    void PostFormattedBox(Kind kind, const Ids& ids, std::span<const win::FormatArg> args) override
    {
        Take(Formatted(true, kind, ids, args));
    }
    void ShowMessageText(int plain, const std::string& text) override { Take(Ready(false, plain, text)); }
    void PostMessageText(int plain, const std::string& text) override { Take(Ready(true, plain, text)); }

protected:
    virtual void Took(const Box& /*box*/) {}

private:
    static Box Formatted(bool posted, Kind kind, const Ids& ids, std::span<const win::FormatArg> args)
    {
        Box box{.posted = posted, .kind = kind, .ids = ids};
        for (const win::FormatArg& arg : args)
            box.args.push_back(arg.kind() == win::FormatArg::Kind::Text ? std::string(arg.text())
                                                                        : std::to_string(arg.integer()));
        return box;
    }
    static Box Ready(bool posted, int plain, const std::string& text)
    {
        return Box{.posted = posted, .readyText = true, .text = text, .plain = plain};
    }
    void Take(const Box& box)
    {
        taken.push_back(box);
        Took(box);
    }
};
