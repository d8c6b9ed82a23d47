#pragma once
// The program's chat lines: lines and the status text go to the chat window while it exists;
// balloons stand over the speaker's avatar window, anchored to the chat window or the place's
// view, white with 8-point text, playing the named gesture. Lines of a member without a window,
// or before the chat window has its balloon manager, get no balloon.

#include "client/core/services/IChatLines.h"

#include <string>

class CRarozedApp;
class ProgramChatWindow;
class ZxMember;

class ProgramChatLines : public IChatLines
{
public:
    static constexpr unsigned kBackground = 0xFFFFFF;
    static constexpr int kFontPoints = 8;

    // Both outlive this object.
    ProgramChatLines(CRarozedApp& app, ProgramChatWindow& chat) : m_app(app), m_chat(chat) {}

    void ShowChatLine(uint32_t elementId, ZxMember& sender, const std::string& text) override;
    // The gesture's file is found by the gesture palette; a gesture that does not load leaves the
    // text alone.
    void AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime, const std::string& text,
                    const std::string& gesture) override;
    void SetStatusText(const std::string& text, bool sticky) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
};
