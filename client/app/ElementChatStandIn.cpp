/*
 * Stands in for the chat window towards the room's elements. Balloons go to the balloon object and
 * message boxes to the application, so these work for real; the page, chat line, status, room-full
 * and beep calls only report their name through NotBuiltYet. No state is kept here between calls.
 */
#include "client/app/ElementChatStandIn.h"

#include "client/app/NotBuiltYet.h"
#include "client/app/ProgramBalloons.h"
#include "client/core/CRarozedApp.h"

namespace {

// Gives the reports of this class one common subject, so that each method passes only its own
// name.
void Missing(const char* operation)
{
    NotBuiltYet("chat window", operation);
}

} // namespace

void ElementChatStandIn::OpenGamePage(ZxGroup&)
{
    Missing("OpenGamePage");
}

void ElementChatStandIn::OpenTourPage(ZxGroup&)
{
    Missing("OpenTourPage");
}

void ElementChatStandIn::OpenConversationPage(ZxGroup&, const std::string&)
{
    Missing("OpenConversationPage");
}

void ElementChatStandIn::OpenStagePage(ZxElement&)
{
    Missing("OpenStagePage");
}

void ElementChatStandIn::OpenRowPage(ZxGroup&)
{
    Missing("OpenRowPage");
}

void ElementChatStandIn::CloseMemberPage(ZxElement&)
{
    Missing("CloseMemberPage");
}

// The answer is a fixed 0, whichever page was asked for before.
int ElementChatStandIn::GetSelectedPageType()
{
    Missing("GetSelectedPageType");
    return 0;
}

void ElementChatStandIn::ShowChatLine(uint32_t, ZxMember&, const std::string&)
{
    Missing("ShowChatLine");
}

void ElementChatStandIn::SetStatusText(const std::string&)
{
    Missing("SetStatusText");
}

void ElementChatStandIn::PostRoomFull()
{
    Missing("PostRoomFull");
}

void ElementChatStandIn::AddBalloon(ZxMember& speaker, BalloonAnchor anchor, int lifetime,
                                    const std::string& text, const std::string& gesture)
{
    m_balloons.AddBalloon(speaker, anchor, lifetime, text, gesture);
}

void ElementChatStandIn::Beep()
{
    Missing("Beep");
}

// The prefix and message are joined into one text before posting. This box has kind 1, whereas
// PostInfoBox posts its text unchanged with kind 0.
void ElementChatStandIn::PostBox(const std::string& prefix, const std::string& message)
{
    m_app.PostMessageText(1, CRarozedApp::JoinBoxText(prefix, message));
}

void ElementChatStandIn::PostInfoBox(const std::string& text)
{
    m_app.PostMessageText(0, text);
}

// Uses the same kind 1 as PostBox but the application's Show call instead of its Post call, and
// takes the text already complete.
void ElementChatStandIn::ShowBox(const std::string& text)
{
    m_app.ShowMessageText(1, text);
}
