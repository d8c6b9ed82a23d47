#pragma once
// What the people page asks of the application beyond the avatar windows' site: its own commands
// (a new instant message 32797, Locate 32810, the own identity 32775, the ignore list 61263),
// the buddy-list program, an identity viewer for a person known only by a description, its
// background picture and its window list.

#include "platform/base/WinTypes.h"

class CDib;
class ZxElementData;

namespace win {
class CWnd;
}

class IPeoplePageSite
{
public:
    virtual ~IPeoplePageSite() = default;

    virtual void RunAppCommand(win::UINT command) = 0;
    virtual void LaunchBuddyList() = 0;
    // Makes and registers the person's identity viewer with its ignored state.
    virtual void OpenDescribedIdentity(const ZxElementData& person, bool ignored) = 0;
    // The picture behind bars, pages and panes (bitmap 454); null while none is loaded.
    virtual CDib* GetBackgroundPicture() = 0;
    // The application's window list (a palette change repaints every window on it), which the page
    // joins while its window exists.
    virtual void AddWindow(win::CWnd* window) = 0;
    virtual void RemoveWindow(win::CWnd* window) = 0;
};
