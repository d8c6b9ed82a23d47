#pragma once
// The client of the list-store service (335), which keeps the server's copy of the member's list
// file: it says when the local list changed (code 1), uploads the file when the service asks
// (code 3 answered by code 2 with the same extra value) and replaces the file with the stored
// copy the service sends (code 4), reloading the tree from it.

#include "buddylist/core/IListStore.h"
#include "buddylist/presence/IServiceClients.h"

#include <cstdint>
#include <string>

class CBuddyManager;
class CServiceLink;

class CListStoreClient : public IListStore, public IListStoreReceiver
{
public:
    static constexpr uint32_t kListStoreService = 335;
    static constexpr uint16_t kChanged = 1;
    static constexpr uint16_t kUpload = 2;
    static constexpr uint16_t kSendYourList = 3;
    static constexpr uint16_t kStoredList = 4;

    // The client becomes the manager's list store.
    void Attach(CBuddyManager* manager, CServiceLink* link);

    // On: the service's handle is looked up (disabled again when the server lists none), and a
    // pending change is told.
    void Enable(bool on) override;
    // Sent only while the buddy-list service is up and this is enabled (ListChanged cleared);
    // otherwise ListChanged is set when a member name is known.
    int Request() override;
    void Receive(uint32_t handle, uint8_t code, const std::string& text, uint32_t extra) override;
    int Send(uint16_t code, const std::string& text, uint32_t extra);
    // 1 when sent. A file over the longest service text is not sent: ListChanged stays set.
    int UploadList(uint32_t extra);
    // 1 when the file was replaced and the list reloaded; -2 without a list-file object.
    int SaveList(const std::string& text);

    bool Enabled() const { return m_enabled; }

private:
    bool m_enabled = false;
    uint32_t m_handle = 0;
    CBuddyManager* m_manager = nullptr;
    CServiceLink* m_link = nullptr;
};
