#pragma once
// What the call and transfer dialogs ask of the program that runs them: addresses, the signals
// through the place, sounds, boxes, help, the modal state, the warnings' settings and the slot
// each dialog occupies. The chat client serves it from its application; the member program from
// its options.

#include <cstdint>
#include <string>

namespace win {
class CDialog;
}

namespace calls {

enum class PeerKind { Call, File };
enum class PeerSound { Ring, HangUp };

// The whisper types of the two signals.
constexpr uint8_t kCallSignalType = 7;
constexpr uint8_t kFileSignalType = 8;

class IPeerDialogSite
{
public:
    virtual ~IPeerDialogSite() = default;

    // The local member's dotted address as the signals carry it; empty when none is known.
    virtual std::string LocalAddress() = 0;
    // Where the listeners bind, and where connections to a partner start from; empty: any
    // local address.
    virtual std::string ListenAddress() = 0;
    virtual std::string ConnectAddress() = 0;
    // The member's address as the place knows it; empty when unknown or withheld.
    virtual std::string KnownAddress(uint32_t memberId) = 0;
    // A signal (kCallSignalType or kFileSignalType, subtype 1) to the member through the place.
    virtual void Whisper(uint32_t memberId, const std::string& text, uint8_t type) = 0;

    // Asynchronously, when its switch is on and its file named.
    virtual void Play(PeerSound sound) = 0;
    // An OK box now, under the program's title.
    virtual void ShowBox(const std::string& text) = 0;
    // A page of the community's web site ("/callhelp.html") in the default browser.
    virtual void OpenHelp(const std::string& page) = 0;
    virtual void SetModal(bool modal) = 0;

    // The warning before calling (566) or sending (569).
    virtual bool WarningEnabled(PeerKind kind) = 0;
    virtual void DisableWarning(PeerKind kind) = 0;

    // The one running call or transfer dialog of the program (null: none).
    virtual win::CDialog* Slot(PeerKind kind) = 0;
    virtual void SetSlot(PeerKind kind, win::CDialog* dialog) = 0;
    // The dialog's window is gone: its slot is cleared.
    virtual void DialogClosed(PeerKind kind) = 0;
    // Each status text a dialog shows.
    virtual void StatusShown(PeerKind, const std::string&) {}
};

} // namespace calls
