#pragma once
// What the room view's windows need of the application object: what the shared controls ask of
// their program (the window list a palette change redraws, the chat settings), the modal flag,
// opening an address in the web browser, the settings and pictures it holds, the chat window's
// name bubble, the edition's strings and the Participate command of a live event. The program
// serves it once and makes the windows with it.

#include "platform/framework/CWnd.h"
#include "widgets/IWidgetHost.h"

#include <string>

class CDib;
class CNameBubble;
class IEditionSource;

class IRoomApp : public IWidgetHost
{
public:
    virtual ~IRoomApp() = default;

    // The modal flag: a modal dialog or box is up.
    virtual bool IsModal() = 0;
    // Opens the address in the default web browser.
    virtual void OpenUrlExternal(const std::string& address) = 0;
    // The setting AnimationURL of section "Community".
    virtual std::string GetAnimationUrl() = 0;
    // The current community server's host name.
    virtual std::string GetServerHost() = 0;
    // The chat font; null means the default GUI font.
    virtual win::HFONT GetChatFont() = 0;
    // The background picture behind bars, pages and panes (bitmap 454); null while not loaded.
    virtual CDib* GetBackgroundPicture() = 0;
    // The chat window's name bubble; null while the chat window has none.
    virtual CNameBubble* GetNameBubble() = 0;
    // The resource library's edition strings and string table.
    virtual IEditionSource& Edition() = 0;
    // The command behind the blinking "PARTICIPATE" button: opens the Participate dialog.
    virtual void OnParticipate() = 0;
};
