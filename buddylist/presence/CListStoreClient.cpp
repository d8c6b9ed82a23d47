/*
 * Keeps the local list file and the service's copy in step, with the ListChanged setting as the
 * memory of a change not yet told. Enable finds the service handle, without which Send drops
 * everything, and then tells a pending change through Request. Receive answers the service's two
 * codes by uploading the file or overwriting it.
 */
#include "buddylist/presence/CListStoreClient.h"

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CListFile.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/service/CServiceLink.h"
#include "buddylist/service/ZxApi.h"
#include "platform/base/Trace.h"

void CListStoreClient::Attach(CBuddyManager* manager, CServiceLink* link)
{
    m_manager = manager;
    m_link = link;
    if (manager)
        manager->AttachListStore(this);
}

void CListStoreClient::Enable(bool on)
{
    m_enabled = on;
    if (!on)
        return;
    // Cleared first, so that zero after the lookup means the service was not found and a handle
    // from an earlier session is not reused.
    m_handle = 0;
    uint32_t number = kListStoreService;
    if (m_link)
        m_link->RequestServiceHandle(&m_handle, &number, nullptr);
    if (m_handle == 0) {
        m_enabled = false;
        return;
    }
    CSettings* settings = m_manager ? m_manager->GetSettings() : nullptr;
    if (settings && settings->GetListChanged())
        Request();
}

int CListStoreClient::Request()
{
    CSettings* settings = m_manager ? m_manager->GetSettings() : nullptr;
    if (m_manager && m_manager->IsServiceUp() && m_enabled) {
        const int r = Send(kChanged, std::string(), 0);
        if (settings)
            settings->SetListChanged(0);
        return r;
    }
    // Not sendable now: the change is remembered for the next Enable, unless no member has signed
    // on whose list it could be.
    if (settings && !settings->GetLastName().empty())
        settings->SetListChanged(1);
    return 0;
}

int CListStoreClient::Send(uint16_t code, const std::string& text, uint32_t extra)
{
    if (m_enabled && m_handle && m_link)
        m_link->SendToService(m_handle, code, text, nullptr, 0, extra);
    return 0;
}

void CListStoreClient::Receive(uint32_t, uint8_t code, const std::string& text, uint32_t extra)
{
    // The extra value goes back unchanged with the upload; other codes are ignored.
    if (code == kSendYourList)
        UploadList(extra);
    else if (code == kStoredList)
        SaveList(text);
}

int CListStoreClient::UploadList(uint32_t extra)
{
    std::unique_ptr<CListFile> file = m_manager ? m_manager->CreateListFile() : nullptr;
    if (!file || !file->Open(m_manager->GetListFilePath(), "r+t"))
        return 0;
    std::string text;
    std::string line;
    // Each line gets one newline, so the last line ends with one even if the file's did not.
    while (file->ReadLine(line))
        text += line + "\n";
    if (!file->Close())
        return 0;
    if (text.size() > zxapi::kLongestText) {
        // The service takes no longer text: the change stays pending.
        if (CSettings* settings = m_manager->GetSettings())
            settings->SetListChanged(1);
        win::trace::Write("kesto: a list file of " + std::to_string(text.size()) + " bytes is not uploaded");
        return 0;
    }
    Send(kUpload, text, extra);
    return 1;
}

int CListStoreClient::SaveList(const std::string& text)
{
    std::unique_ptr<CListFile> file = m_manager ? m_manager->CreateListFile() : nullptr;
    if (!file)
        return -2;
    // This check must come before the open, because the mode "w+t" empties an existing file.
    if (m_manager->IsListReadOnly())
        return 0; // the member's own file, unread, is not replaced
    if (!file->Open(m_manager->GetListFilePath(), "w+t"))
        return 0;
    // The file object writes what it is given; the whole text goes as one piece.
    if (!text.empty() && !file->WriteLine(text))
        return 0;
    if (!file->Close())
        return 0;
    // The file is closed before the reload, so the manager reads the complete new text.
    m_manager->LoadListFile();
    return 1;
}
