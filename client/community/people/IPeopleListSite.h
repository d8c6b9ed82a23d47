#pragma once
// What the people list asks of the program: the place tree and its state, the ignore list, the
// settings and names of the application, the resource strings, what kind of group a group is,
// and where mouse actions on rows go. The program answers it from the client core; tests answer
// it with a fake place tree.

#include "platform/gdi/WinGdi.h"

#include <cstdint>
#include <memory>
#include <string>

class CPeopleNode;
class ZxElement;
class ZxElementData;
class ZxGroup;
class ZxMember;
class ZxPlace;

// The room's kinds of group, as the group objects tell them.
struct PeopleGroupKind
{
    bool tourOrGame = false;
    bool game = false;
    bool oneOnOne = false;
    bool row = false;  // an auditorium row
    int seatSlots = 0; // of a game table
};

class IPeopleListSite
{
public:
    virtual ~IPeopleListSite() = default;

    // ---- the place ----
    // Null before the first place exists.
    virtual ZxPlace* Place() = 0;
    // The local member has its server id.
    virtual bool IsSignedOn() = 0;
    virtual bool IsAuditorium() = 0;
    // The application is running (not yet starting nor already ending).
    virtual PeopleGroupKind KindOf(const ZxGroup& group) = 0;
    // Message 21 through the place.
    virtual void RequestType21(uint32_t a, uint32_t b, uint32_t flag, uint16_t c, uint32_t d) = 0;

    // ---- the application ----
    virtual int MaxObservers() = 0;
    virtual bool ViewBigHeads() = 0;
    virtual std::string GetUserInfoName(const ZxElementData& data) = 0;
    virtual std::string GetElementName(const ZxElement& element) = 0;
    virtual std::string GetMemberName(const ZxMember& member) = 0;
    virtual std::string LoadString(int id) = 0;
    // The resource library's colour 5: the local member's rows.
    virtual win::COLORREF OwnColour() = 0;

    // ---- mouse and selection ----
    // The element's avatar window blinks (when it has one).
    virtual void BlinkWindowOf(ZxElement& element) = 0;
    // The element's avatar window opens its own menu at the screen point (when it has a window).
    virtual void ShowAvatarMenu(ZxElement& element, int x, int y) = 0;
    // The member menu on a row's node (the list keeps it) or on a node made for the menu alone
    // (the menu's owner deletes it when done).
    virtual void ShowMemberMenu(CPeopleNode& node, int x, int y) = 0;
    virtual void ShowOwnedMemberMenu(std::unique_ptr<CPeopleNode> node, int x, int y) = 0;
    virtual void ShowImWindow(uint32_t id, const std::string& name) = 0;
    // The selected row's key, 0 for none.
    virtual void SelectionChanged(uintptr_t key) = 0;
};
