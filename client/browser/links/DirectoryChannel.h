#pragma once
// The chat window's side of the directory program: WM_COPYDATA records (a code and a text) are
// copied and posted to the window itself as message 0x50A, then handled there, after the sender
// has had its answer. Answers go back only to the directory program's window. The texts are read
// only by the place-address and action-link parsers; a command that waits for the server's reply
// stays here until CompletePending hands it the reply.

#include "client/browser/links/PendingUrlCommands.h"
#include "platform/ipc/Ipc.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IDirectorySite;

class DirectoryChannel
{
public:
    // The window's own message that carries a copied record.
    static constexpr win::UINT kWmDirectoryRecord = 0x50A;

    // Codes received.
    static constexpr uint32_t kShowHome = 0x610;
    static constexpr uint32_t kLinkFollowed = 0x611;
    static constexpr uint32_t kShowAddress = 0x612;
    static constexpr uint32_t kFindMember = 0x613;
    static constexpr uint32_t kCommandLine = 0x14E1;
    // Codes answered.
    static constexpr uint32_t kOpenAddress = 0x607;
    static constexpr uint32_t kHomeShown = 0x608;
    static constexpr uint32_t kNotHandled = 0x609;
    static constexpr uint32_t kHandled = 0x60A;

    explicit DirectoryChannel(IDirectorySite& site) : m_site(site) {}
    DirectoryChannel(const DirectoryChannel&) = delete;
    DirectoryChannel& operator=(const DirectoryChannel&) = delete;

    // WM_COPYDATA: copies the record and posts it to the window as 0x50A with the sender; 1, or 0
    // when there is no record or it could not be posted (the copy is freed then).
    win::LRESULT OnCopyData(win::HWND window, win::WPARAM sender, const win::COPYDATASTRUCT* record);
    // 0x50A: handles and frees the copy this channel posted; anything else it carries is ignored
    // (any program may post this number). Answers 1.
    win::LRESULT OnRecordMessage(win::WPARAM sender, win::LPARAM copy);
    // Handles one record: the code and its block of bytes.
    void Handle(uint32_t code, std::string_view block);

    // The reply to a request of a waiting action command: the command takes it and leaves; false
    // when none waits for that request.
    bool CompletePending(uint32_t requestNumber, const TmblList& members)
    {
        return m_pending.OnUrlReply(requestNumber, members);
    }
    uint32_t GetPendingCount() const { return m_pending.Count(); }
    // Records copied and not handled yet.
    size_t GetWaitingCount() const { return m_waiting.size(); }
    // The number the next home answer carries.
    int GetReferenceCounter() const { return m_referenceCounter; }

private:
    struct Record
    {
        uint32_t code = 0;
        std::vector<char> block;
    };

    void ShowHome(const std::string& text);
    void LinkFollowed(const std::string& text);
    void FindMember();
    void RunCommandLine(const std::string& text);

    IDirectorySite& m_site;
    std::list<std::unique_ptr<Record>> m_waiting;
    PendingUrlCommands m_pending;
    int m_referenceCounter = 0;
};

// Whether two addresses name the same page: the scheme's and the host's letter case, a port of 80
// or 8080 and a trailing "/" make no difference.
bool IsSamePage(std::string_view first, std::string_view second);
