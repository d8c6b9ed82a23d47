#pragma once
// The local user's member object: it follows its own moves (pages, status picture, speaking
// right in an auditorium row, the saved room position), reports refused requests in posted
// boxes, and makes the requests only the local user makes: start a game, guide a tour, leave a
// group. Its own window is made at construction and lives as long as the member.

#include "client/room/members/CMember.h"

#include <memory>
#include <string>

class CPictureAttr;

class CMyself : public CMember
{
public:
    explicit CMyself(const MemberNeighbours& neighbours);
    ~CMyself() override;

    // ---- library events ----
    void arrived() override;
    void moved(ZxGroup* oldParent, const ZxLocator& oldLocator, uint32_t tag) override;
    void moveRefused(uint32_t code, ZxElement* container, uint16_t tag) override;
    void said(ZxMember* sender, uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    void alerted(ZxMember* sender) override;
    void joinedTo(ZxElement* target) override;
    void left() override;
    void groupCreated(uint16_t value) override;
    void groupRequestFailed(uint16_t code, uint32_t type, uint16_t tag) override;
    void faceRefused(uint32_t code) override;
    void releasedFromGroup(ZxGroup* oldParent, const ZxLocator& oldLocator) override;
    void sentBack(ZxGroup* oldParent, const ZxLocator& oldLocator) override;

    void CreateWindow(win::HWND parent) override;

    uintptr_t GetMyselfWnd() const { return MainWindow(); }

    // ---- the stage: the right to speak to an auditorium and the inviting host ----
    void SetSpeaker(int maySpeak, uint32_t hostId);
    int MaySpeak() const { return m_maySpeak; }
    uint32_t HostId() const { return m_hostId; }

    // The own window's saved-position flag: the next entry into a room starts from the saved
    // position while it is set.
    bool IsSavedPositionPending() const;
    void SetSavedPositionPending(bool pending);

    // ---- requests ----
    uint32_t StartGame();
    // style: the member limit (2 or 11); an empty path takes the tour picture from the settings.
    uint32_t GuideTour(int style, const std::string& name, const std::string& picturePath);
    // The same with a picture already in hand (null: none), as an automation client gives one.
    uint32_t GuideTour(int style, const std::string& name, std::unique_ptr<CPictureAttr> picture);
    void LeaveGroup(ZxGroup& group);

private:
    // The room subtree: the room container or a group whose parent is the room container.
    bool InRoomSubtree(const ZxGroup* container) const;
    // Opens the pages and notices of the container the local user now stands in, then works
    // out the speaking right in an auditorium row.
    void MovedTail(ZxGroup* oldParent);
    void UpdateSpeakingRight(ZxGroup* oldParent);
    // The own locator when it is a pair, else the default position.
    ZxLocator GroupPosition();

    int m_maySpeak = 0;
    uint32_t m_hostId = 0;
};
