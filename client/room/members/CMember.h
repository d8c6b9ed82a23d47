#pragma once
// The application's object for a person of the place tree: it turns the library's member events
// into avatar windows, people-list entries, automation notices and boxes, and carries the
// member-level requests (move, reposition, join a group or a game, start a one-on-one). Its main
// window is kept in the element's application pointer; the duplicate avatar a game control asks
// for is kept here. Both are ended with the member.

#include "client/room/members/MemberNeighbours.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

class CMember : public ZxMember
{
public:
    explicit CMember(const MemberNeighbours& neighbours);
    ~CMember() override;

    // ---- library events ----
    void arrived() override;
    void leaving(const std::string& reason) override;
    void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
    void detailsArrived(const TmblBuffer* newData, const TmblBuffer* oldData, uint16_t kind) override;
    void attributeChanged(const ZxAttribute& attribute) override;
    void attributeRemoved(const ZxAttribute& attribute) override;
    void joinedTo(ZxElement* target) override;
    void left() override;
    void paired(ZxMember* partner, const ZxLocator& oldLocator, uint16_t value) override;
    void groupCreated(uint16_t value) override;
    void pictureChanged(const TmblBuffer* oldData) override;
    void identityChanged() override;
    void flagsChanged(const ZxMemberFlags& oldFlags) override;
    void valueChanged(uint16_t code) override;

    // ---- the duplicate avatar on a game control's board ----
    virtual void CreateWindow(win::HWND parent);
    void DestroyWindow();
    // -1 in x or y keeps the position, -1 in width or height the size.
    void MoveWindow(int16_t x, int16_t y, int16_t width, int16_t height);

    // ---- where the member is ----
    bool IsInRoom() const;
    bool IsTourOrGameGuest() const;
    bool IsTourOrGameOwner() const;
    bool IsInAuditoriumRow() const;
    // The duplicate while its group shows the game window, else the main window (0 when none).
    uintptr_t GetWindow() const;
    uintptr_t MainWindow() const { return userData(); }
    uintptr_t DuplicateWindow() const { return m_duplicate; }

    // ---- requests (the library's codes) ----
    uint32_t RequestMove(const ZxLocator& locator);
    uint32_t RequestMoveToList();
    uint32_t RequestReposition();
    uint32_t RequestJoinGroup(ZxGroup& group);
    // 0 when the table has no attribute 1 or the game host refuses to create its control.
    uint32_t RequestJoinGame(ZxGroup& table, uint16_t seat);
    // Called on the other member.
    uint32_t RequestOneOnOne();
    ZxLocator GetDefaultPosition();

protected:
    // The "flag 1" of the move and group requests: the local user asked.
    static constexpr uint16_t kOwnRequestTag = 1;

    const MemberNeighbours& Neighbours() const { return m_neighbours; }
    // Places and shows the main window when there is one.
    void PlaceAndShow();
    // The room container of the place, null outside one.
    ZxGroup* RoomContainer() const;
    // The own group when it is one (not a container), else null.
    ZxGroup* ParentGroup() const;
    void SetDuplicate(uintptr_t window) { m_duplicate = window; }

private:
    void CreateMainWindow();
    bool LocalUserSitsInAuditoriumRow() const;

    const MemberNeighbours m_neighbours;
    uintptr_t m_duplicate = 0;
    // Set on leaving when the people list's stage part shows this member's going.
    bool m_redrawStage = false;
};
