#pragma once
// The application's object for a group of the place tree (and for the place's room container):
// it turns the library's group events into the group's window, people-list entries, automation
// notices, chat lines and balloons, and follows the auditorium's stage attributes on the room
// container. The kinds of group (tour, one-on-one, game table, auditorium row) derive from it.

#include "client/room/groups/GroupNeighbours.h"
#include "client/room/groups/IGroupWindows.h"
#include "lib/zx/place/ZxGroup.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class CPictureAttr;
class ZxAttribute;

class CRoomGroup : public ZxGroup
{
public:
    explicit CRoomGroup(const GroupNeighbours& neighbours);
    ~CRoomGroup() override;

    // ---- library events ----
    void arrived() override;
    void leaving(const std::string& reason) override;
    void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
    void said(ZxMember* sender, uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    void detailsArrived(const TmblBuffer* newData, const TmblBuffer* oldData, uint16_t kind) override;
    void attributeChanged(const ZxAttribute& attribute) override;
    void attributeRemoved(const ZxAttribute& attribute) override;
    void dissolving() override;

    // ---- the group's window; non-zero on success ----
    virtual int CreateWindow();

    // ---- what kind of group ----
    virtual bool IsTourOrGame() const { return false; }
    virtual bool IsGame() const { return false; }
    virtual bool IsOneOnOne() const { return false; }
    virtual bool IsRow() const { return false; }

    // ---- the game control's window (game tables hold one) ----
    virtual void AdoptGameWindow(win::HWND /*window*/) {}
    void ReleaseGameWindow();
    virtual void ShowGameWindow(int /*flag*/) {}
    bool IsGameWindowShown() const { return m_gameWindowShown != 0; }

    // Shows a chat line of the group (also called by the place for lines to the room).
    void OnChatLine(ZxMember* sender, const std::string& text, const TmblBuffer& data);

    // Set by the place for a group that holds the local user and stands in the second
    // container: when it is added again, its window is shown.
    void SetReshowFlag() { m_reshow = 1; }

protected:
    // The move and enter requests carry the tag 1 (the library refuses 0).
    static constexpr uint16_t kMoveTag = 1;

    const GroupNeighbours& Neighbours() const { return m_neighbours; }
    // Makes the window through the window neighbour, keeps it and shows it in the room.
    int MakeWindow(GroupWindowKind kind, win::SIZE size, int memberPictures);
    bool HasWindow() const { return userData() != 0; }
    // Hides the group's window when it has one: a row's only when row says so.
    void HideWindow(bool row);
    // The local member stands in this group or below it.
    bool HoldsLocalMember() const;
    // The place is an auditorium and this is its room container.
    bool IsAuditoriumStage() const;
    // The picture that came with the group's details (or with the local user's own request),
    // decoded once with its bytes let go; null when the details hold none.
    CPictureAttr* DecodedPicture();

    win::HWND m_gameWindow = nullptr;
    uint32_t m_gameWindowShown = 0;

private:
    void RequestPictureIfMissing();
    void StageRowsChanged(const std::string& rows);

    const GroupNeighbours m_neighbours;
    uint32_t m_reshow = 0;
};
