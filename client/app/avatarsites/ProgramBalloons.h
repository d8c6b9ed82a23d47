#pragma once
// Where the program's chat lines get their balloons: over the speaker's avatar window, anchored to
// the chat window or the place's view, white with 8-point text, playing the named gesture. Lines
// of a member without a window, or before the chat window has its balloon manager, get none.

#include "client/room/groups/IGroupChat.h"

#include <string>

class CRarozedApp;
class IProgramChatWindow;
class ZxMember;

class ProgramBalloons
{
public:
    static constexpr unsigned kBackground = 0xFFFFFF;
    static constexpr int kFontPoints = 8;

    // Both outlive this object.
    ProgramBalloons(CRarozedApp& app, IProgramChatWindow& chat) : m_app(app), m_chat(chat) {}

    // gesture names the gesture to play (its file found by the gesture palette), or is empty; a
    // gesture that does not load leaves the text alone.
    void AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime, const std::string& text,
                    const std::string& gesture);

private:
    CRarozedApp& m_app;
    IProgramChatWindow& m_chat;
};
