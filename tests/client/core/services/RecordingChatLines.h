#pragma once
// The program's chat lines as a test sees them: every line, balloon and status text is kept and
// handed to Took, which a window's double overrides to log it as that window's tests read it.

#include "client/core/services/IChatLines.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordingChatLines : public IChatLines
{
public:
    struct Line
    {
        enum class What
        {
            ChatLine,
            Balloon,
            StatusText
        };
        What what = What::ChatLine;
        // A chat line's element; the member who speaks (null for a status text).
        uint32_t elementId = 0;
        ZxMember* sender = nullptr;
        // A balloon's window and lifetime, and the gesture it plays.
        BalloonAnchor anchor = BalloonAnchor::ChatWindow;
        int lifetime = 0;
        std::string text{};
        std::string gesture{};
        bool sticky = false;
    };
    std::vector<Line> taken;

    void ShowChatLine(uint32_t elementId, ZxMember& sender, const std::string& text) override
    {
        Take({.what = Line::What::ChatLine, .elementId = elementId, .sender = &sender, .text = text});
    }
    void AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime, const std::string& text,
                    const std::string& gesture) override
    {
        Take({.what = Line::What::Balloon,
              .sender = &speaker,
              .anchor = anchor,
              .lifetime = lifetime,
              .text = text,
              .gesture = gesture});
    }
    void SetStatusText(const std::string& text, bool sticky) override
    {
        Take({.what = Line::What::StatusText, .text = text, .sticky = sticky});
    }

protected:
    virtual void Took(const Line& /*line*/) {}

private:
    void Take(const Line& line)
    {
        taken.push_back(line);
        Took(line);
    }
};
