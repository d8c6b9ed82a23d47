#pragma once
// zxmember's part in voice calls and file transfers: it runs the chat client's own call and
// transfer dialogs (headless, their sound on whatever devices the process has: the null ones for
// tests and runs), routes the place's call and file signals to them as the chat client's place
// does (the peer timer, the partner's attested address, malformed signals dropped, the questions
// after the library's handler has returned), takes in-place transfers (InPlacePartner.h), answers
// the questions from its options, calls or offers a file once its partner stands in the room (in
// place up to the in-place limit, directly above it), hangs up a call that ended, and reports each
// status text, box, sound and question as a line.
// It needs the calling thread's message loop and the dialogs' templates as the current resources.

#include "client/core/place/FloodTimer.h"
#include "client/media/calls/IPeerDialogSite.h"
#include "client/media/sessions/PeerSessions.h"
#include "platform/base/WinTypes.h"
#include "testing/member/InPlacePartner.h"
#include "testing/member/MemberOptions.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

class TmblBuffer;
class TmblList;
class ZxClnPlc;
class ZxMemberRef;

namespace zxmember {

class PartnerRole : public calls::IPeerDialogSite
{
public:
    using Report = std::function<void(const std::string& line)>;

    PartnerRole(const MemberOptions& options, ZxClnPlc& place, Report report);
    // Ends the call and the transfer and waits for their threads (at most PeerSessions::kExitWaitMs).
    ~PartnerRole() override;
    PartnerRole(const PartnerRole&) = delete;
    PartnerRole& operator=(const PartnerRole&) = delete;

    // A whisper whose block is an in-place transfer packet (type 6), a call signal (type 7) or a
    // file signal (type 8).
    void signalled(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data);
    // The answer to a lookup of the partner (null: refused), request number from
    // ChatMember::kOtherLookups up.
    void answered(uint32_t number, const TmblList* found);

    std::string LocalAddress() override;
    std::string ListenAddress() override;
    std::string ConnectAddress() override;
    std::string KnownAddress(uint32_t memberId) override;
    void Whisper(uint32_t memberId, const std::string& text, uint8_t type) override;
    void Play(calls::PeerSound sound) override;
    void ShowBox(const std::string& text) override;
    void OpenHelp(const std::string& page) override;
    void SetModal(bool modal) override { m_modal = modal; }
    bool WarningEnabled(calls::PeerKind) override { return false; }
    void DisableWarning(calls::PeerKind) override {}
    win::CDialog* Slot(calls::PeerKind kind) override { return m_slots[int(kind)]; }
    void SetSlot(calls::PeerKind kind, win::CDialog* dialog) override { m_slots[int(kind)] = dialog; }
    void DialogClosed(calls::PeerKind kind) override;
    void StatusShown(calls::PeerKind kind, const std::string& text) override;

private:
    static void tick(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD);
    // Every tick: the steps posted since, the partner looked for, a call that ended hung up.
    void onTick();
    void post(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    // The peer timer for a signal that no running call or transfer takes; reports a refusal.
    bool allowedNow(const ZxMemberRef& sender, uint64_t now);
    void callSignal(const ZxMemberRef& sender, const std::string& text, uint64_t now);
    void fileSignal(const ZxMemberRef& sender, const std::string& text, uint64_t now);
    void inPlacePacket(const ZxMemberRef& sender, const TmblBuffer& data, uint64_t now);
    // The call or the offer of the options, once their member is found.
    void lookForPartners();
    uint32_t memberInRoom(const std::string& name) const;
    // The member of that name: in the room, else, for a member on an auditorium's stage (which
    // does not see the audience), as the server's lookup found it in this place; 0 while not
    // found, the lookup repeated.
    uint32_t partnerId(const std::string& name);

    MemberOptions m_options;
    ZxClnPlc& m_place;
    Report m_report;
    PeerSessions m_sessions;
    InPlacePartner m_inPlace;
    win::CDialog* m_slots[2] = {nullptr, nullptr};
    // One guard for calls and file offers, as the chat client's place keeps it.
    FloodTimer m_peerTimer;
    // The address the server attested for each member that signalled.
    std::map<uint32_t, std::string> m_attested;
    std::deque<std::function<void()>> m_steps;
    win::UINT_PTR m_timer = 0;
    bool m_modal = false;
    bool m_hangUp = false;
    bool m_called = false;
    bool m_offered = false;
    // The outstanding lookup (0: none) and the number of the last one made.
    uint32_t m_lookup = 0;
    uint32_t m_lookups = 0;
    uint64_t m_nextLookupMs = 0;
    std::map<std::string, uint32_t> m_found;
};

} // namespace zxmember
