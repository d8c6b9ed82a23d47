#pragma once
// What the pending list reaches around it: the place's requests, the automation
// clients, the boxes, the instant-message settings with the wave player, and the chat window's
// conversation pages. The program serves it from the application and its place; tests record it.

#include <cstddef>
#include <cstdint>
#include <string>

class TmblBuffer;
class TmblList;

// A window waiting for the answer to its nickname lookup (CImDlg).
class IImLookupWaiter
{
public:
    virtual ~IImLookupWaiter() = default;
    // The member descriptions (ZxMemberLocation) the server found.
    virtual void OnLocateResult(const TmblList& list) = 0;
};

class IPendingListSite
{
public:
    virtual ~IPendingListSite() = default;

    // CPlace::SendRequest (name, 0, 1, 0): a nickname lookup under the next request number.
    virtual uint32_t SendLookup(const std::string& name) = 0;
    // CAutomation::NotifySay with the local member's id and name and kind 4.
    virtual void NotifyPrivateSay(const std::string& text, const TmblBuffer& data) = 0;

    // The settings PlayIMSound and ImSound (the sound file's full path; empty when none is set).
    virtual bool PlayImSound() = 0;
    virtual std::string ImSoundFile() = 0;
    // The program's wave player: plays a copy of the bytes asynchronously, no default sound.
    virtual void PlayWave(const uint8_t* data, size_t size) = 0;

    // CChatWnd::AddImLine: the line on the sender's conversation page, opened when there is none.
    virtual void AddImLine(uint32_t senderId, const std::string& senderName, const std::string& text,
                           const TmblBuffer& data, const std::string& sentText,
                           const std::string& shownName) = 0;
};
