#pragma once
// What the shared controls ask of the program that makes them: the window list a palette change
// repaints, the look each program gives the name bubble and the skinned buttons, and what the
// transcript and the chat line ask of the chat settings. Each program serves it once; until it
// does, a stand-in answers with no window list and no settings.

#include "platform/framework/CWnd.h"

class IWidgetHost
{
public:
    virtual ~IWidgetHost() = default;

    // The program's window list; RemoveWindow takes out every occurrence.
    virtual void AddWindow(win::CWnd* wnd) = 0;
    virtual void RemoveWindow(win::CWnd* wnd) = 0;
    // The name bubble's background: the resource library's edition colour 6 unless the program
    // gives its own.
    virtual win::COLORREF GetBubbleBackground();
    // The colour of the skinned buttons' pictures that lets the face show through: the resource
    // library's edition colour 0 unless the program gives its own.
    virtual win::COLORREF GetButtonTransparentColor();
    // The settings LargeText ("Show large text in chat tab") and TimeStamp ("Show Time for each
    // line in chat tab").
    virtual bool GetLargeText() = 0;
    virtual bool GetTimeStamp() = 0;
    // The current place is a private room (its transcript's separator colour).
    virtual bool IsInPrivateRoom() = 0;
    // Opens the window that starts a new instant-message conversation (Ctrl+I).
    virtual void ShowNewImWindow() = 0;
};

// The host the shared controls talk to.
IWidgetHost& WidgetHost();
// null puts the stand-in back.
void SetWidgetHost(IWidgetHost* host);
