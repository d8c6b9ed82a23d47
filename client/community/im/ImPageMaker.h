#pragma once
// The room's page maker with the instant-message page of its own class: MakeImPage makes a
// CImTab, which the room's maker cannot name.

#include "client/room/input/ChatPageMaker.h"

class IChatLines;
class IImTabSite;
class IMessageBoxes;
class IModalState;
class IRoomApp;

class ImPageMaker : public ChatPageMaker
{
public:
    ImPageMaker(IChatInputSite& inputSite, IBroadcastPageSite& broadcastSite, IImTabSite& imSite,
                IMessageBoxes& boxes, IChatLines& lines, IModalState& modal, IRoomApp& app);

    CChatTabPage* MakeImPage(const ImSenderRecord& sender, const std::string& title) override;

private:
    IChatInputSite& m_inputSite;
    IImTabSite& m_imSite;
};
