#pragma once
// An object that takes commands: it looks a command id up in its class's table (MessageMap.h)
// and calls the handler. Windows, threads, the application, documents and games are command
// targets; frames route a command on to their view and to the application.

#include "platform/framework/CObject.h"
#include "platform/framework/MessageMap.h"

namespace win {

class CCmdUI;

// Filled by OnCmdMsg, when given, instead of calling the handler: tells whether one exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // nCode CN_COMMAND (or a control's notification code): runs the handler of nID.
    // nCode CN_UPDATE_COMMAND_UI, pExtra a CCmdUI: runs the update handler of nID.
    // Answers whether a handler took it. With pHandlerInfo, only finds the handler.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    virtual const MessageMap* GetMessageMap() const;
};

} // namespace win
