#pragma once
// The Locate dialog in the program: the command opens it or brings it to the top, the place's
// numbered answers are offered to it, and shutdown ends it.

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/servers/ProgramLocateSite.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/ILocateDialog.h"

#include <cstdint>

class IRoomApp;
class TmblList;

class ProgramLocate : public ILocateDialog
{
public:
    // Each outlives this object.
    ProgramLocate(CRarozedApp& app, IRoomApp& roomApp, ProgramMemberWindows& members,
                  IAvatarCommandSite& commands)
        : m_site(app, members, commands), m_boxes(app), m_roomApp(roomApp), m_ignored(members.Registry()),
          m_modal(app)
    {
    }

    void ShowLocateDialog() override;
    // True when the answer was the open dialog's search.
    bool OfferSearchResult(uint32_t number, const TmblList& list) override;
    void End();

private:
    ProgramLocateSite m_site;
    IMessageBoxes& m_boxes;
    IRoomApp& m_roomApp;
    const IIgnoredMembers& m_ignored;
    IModalState& m_modal;
};
