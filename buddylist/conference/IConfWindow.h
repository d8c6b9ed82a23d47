#pragma once
// The seam between the conference client and the windows it drives: what the client asks of a
// conference window and of the invitation dialogs, what the windows, the dialogs and the frame's
// Conference command ask of the client, and the factory through which the client makes its
// windows. The client owns each conference window; the invitation dialogs own themselves and
// tell the client when the invite-to dialog goes away.

#include "buddylist/messages/ParticipantList.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IConfClient;

// One conference window (dialog 203).
class IConfWindow
{
public:
    virtual ~IConfWindow() = default;

    // Makes the window, not yet shown: conferenceId 0 while the conference is not joined, title
    // as the caption. False when the window cannot be made; the client then deletes the object.
    virtual bool Create(uint32_t conferenceId, const std::string& title, IConfClient& client) = 0;
    // Lines that arrive then alert with the conference settings.
    virtual void SetConference(bool conference) = 0;
    // Moves to (x, y) and sizes to (width + 100, height), raised to the window's minimum size;
    // z-order and activation unchanged.
    virtual void MoveTo(int x, int y, int width, int height) = 0;
    virtual void SetTopMost(bool topMost) = 0;
    // False without a window; otherwise the window's screen rectangle.
    virtual bool GetPlacement(win::RECT& placement) = 0;
    // Lays the controls out in that client rectangle.
    virtual void LayOut(const win::RECT& client) = 0;
    virtual void Show(bool shown) = 0;
    // Destroys the window (the object stays until the client deletes it).
    virtual void Close() = 0;

    // The conference id the window's Send and Invite use; 0 after the connection is lost.
    virtual void SetMember(uint32_t conferenceId) = 0;
    // Adds the record and the person's label (key name, else name) to "People here:".
    virtual void AddParticipant(const ParticipantRecord& record) = 0;
    // Drops the member's record, and its label from the list once no other record has that label.
    virtual void RemoveParticipant(uint32_t member) = 0;
    // Drops every record and empties the list.
    virtual void ClearParticipants() = 0;
    // The member name of a participant, "NoName" when the member has no record.
    virtual std::string GetParticipantName(uint32_t member) = 0;

    // A line under a name with the window's colours and alerts (outgoing: the local member's).
    virtual void AddMessage(const std::string& name, const std::string& text, bool outgoing) = 0;
    // A handed-over conversation line as it was shown there; a notice line.
    virtual void ShowLine(const std::string& name, const std::string& text, uint32_t colour) = 0;
    virtual void ShowNotice(const std::string& text) = 0;

    // Drag and drop of buddies: the participant list lies under the screen point; a buddy with
    // that member name was dropped on it.
    virtual bool HitParticipantList(int x, int y) = 0;
    virtual void TakeText(const std::string& name) = 0;
};

// The open invite-to-conference dialog (dialog 205); at most one exists.
class IInviteToDialog
{
public:
    virtual ~IInviteToDialog() = default;
    // Adds a name to the invitee list unless it is listed already, ignoring case.
    virtual void AddName(const std::string& name) = 0;
    virtual bool IsPointOverList(int x, int y) = 0;
    virtual void BringToTop() = 0;
};

// An invitation to show in a new invite-from dialog (dialog 204).
struct ConfInvitation
{
    std::string key;  // the full conference name, the join key
    std::string text; // the invitation text
    uint32_t inviterId = 0;
    std::string inviterName;
    uint32_t conferenceId = 0; // 0 when the invitation came inside an instant message
};

// How the client makes its windows and finds the screen's cascade metrics.
class IConfWindowFactory
{
public:
    virtual ~IConfWindowFactory() = default;
    virtual std::unique_ptr<IConfWindow> NewConfWindow() = 0;
    // A modeless invite-from dialog that deletes itself when closed; Join, Cancel and Respond
    // call back on the client (JoinByName, ForgetInvitation) and the frame.
    virtual void ShowInvitationFrom(const ConfInvitation& invitation, IConfClient& client) = 0;
    // A modeless invite-to dialog, shown; it deletes itself when closed and then calls
    // IConfClient::InviteDialogClosed. Null when it cannot be made.
    virtual IInviteToDialog* OpenInviteTo(const std::string& message, const std::string& name,
                                          uint32_t conferenceId, bool keepEmpty, IConfClient& client) = 0;
    // tolerance: the caption height; (x0, y0) the first cascade position.
    struct CascadeMetrics
    {
        int tolerance = 0;
        int x0 = 0;
        int y0 = 0;
    };
    virtual CascadeMetrics GetCascadeMetrics() = 0;
};

// What the conference windows, the invitation dialogs and the frame's Conference command and
// drops call on the conference client.
class IConfClient
{
public:
    // A pending invitee: the member id (the text stays empty).
    struct PendingRecord
    {
        uint32_t member = 0;
        std::string text;
    };
    // An open conference as the windows see it.
    struct EntryInfo
    {
        IConfWindow* window = nullptr;
        uint32_t conferenceId = 0;
        std::string name;
    };

    virtual ~IConfClient() = default;

    virtual bool IsServiceUp() = 0;
    // Shows the line in the conference's window as the local member's own and sends it.
    virtual void SendText(const std::string& text, uint32_t conferenceId) = 0;
    // Leaves the window's conference and drops its entry; keepWindow: the window is closing
    // itself and is not deleted by the client.
    virtual void CloseWindow(IConfWindow* window, bool keepWindow) = 0;
    // -1 when the window has no entry.
    virtual int FindEntryByWindow(const IConfWindow* window) = 0;
    // Null outside the entries.
    virtual const EntryInfo* GetEntry(int index) = 0;
    virtual int GetEntryCount() = 0;
    // requestId 1: no conversation hands over to the conference.
    virtual void JoinByName(const std::string& name, uint32_t requestId) = 0;
    // Joins a new conference of the local member: 0x1E, the member id in decimal, then suffix.
    virtual void JoinNew(const std::string& suffix, uint32_t requestId) = 0;
    virtual void ForgetInvitation(uint32_t conferenceId) = 0;
    // The part after the first line feed; without one, the name minus its first 10 characters.
    virtual std::string GetConfTitle(const std::string& name) = 0;
    // 0 when no entry has exactly this name.
    virtual uint32_t GetConfIdByName(const std::string& name) = 0;

    // Invitees: collected by the frame's Conference command and by drops; 1 when appended.
    virtual int AddPendingInvitee(const PendingRecord& record, const std::string& name) = 0;
    virtual void GetPendingInvitees(std::vector<PendingRecord>& out) = 0;
    virtual void ClearPendingInvitees() = 0;
    virtual void AddInvitee(uint32_t memberId) = 0;
    // INVITE with the collected ids, then the instant-message probe to each pending invitee.
    virtual void Invite(uint32_t conferenceId, const std::string& message) = 0;
    // The invitation text of the next conference this member starts; empty: the setting InviteMsg.
    virtual void SetInviteMessage(const std::string& message) = 0;

    virtual void OpenInviteDialog(const std::string& name, uint32_t conferenceId, bool keepEmpty) = 0;
    virtual bool IsInviteDialogOpen() = 0;
    virtual void InviteDialogClosed() = 0;
    // The conference window or the open invite dialog whose list lies under the screen point
    // becomes the drop target; true when there is one.
    virtual bool FindDropTarget(int x, int y) = 0;
};
