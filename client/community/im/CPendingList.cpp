/*
 * Ties outgoing whispers and nickname lookups to the server's later answers through one vector of
 * entries. SendPrivate and SendImRequest add entries, while CompleteRequest and ReportError find
 * them again by request number or member id; a 0 in either field means the entry has no such key.
 * OnPrivateMessage passes a received text on together with the first text sent to that member.
 * Entry pointers hold only until the vector next grows or shrinks, so what is needed after a
 * callback is copied out first.
 */
#include "client/community/im/CPendingList.h"

#include "client/community/im/ReceivedImText.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/core/services/IPlaceService.h"
#include "lib/tmbl/TmblBuffer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

CPendingList::Entry* CPendingList::FindById(uint32_t memberId)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [memberId](const Entry& e) { return e.memberId == memberId; });
    return it == m_entries.end() ? nullptr : &*it;
}

CPendingList::Entry* CPendingList::FindByRequest(uint32_t request)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [request](const Entry& e) { return e.request == request; });
    return it == m_entries.end() ? nullptr : &*it;
}

void CPendingList::RemoveById(uint32_t memberId)
{
    // The entry's distance from the start of the vector is its index, which turns the pointer back
    // into an iterator for erase.
    if (Entry* entry = FindById(memberId))
        m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
}

void CPendingList::RemoveByRequest(uint32_t request)
{
    // Entries of sends and received texts hold request number 0.
    if (Entry* entry = request ? FindByRequest(request) : nullptr)
        m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
}

bool CPendingList::CompleteRequest(uint32_t request, const std::string& /*text*/, const TmblList& list)
{
    // Request number 0 marks the entries that wait for no answer.
    Entry* entry = request ? FindByRequest(request) : nullptr;
    if (!entry)
        return false;
    IImLookupWaiter* window = entry->window;
    // Dropped before the window hears: its answer may close it, and its destructor looks here.
    RemoveByRequest(request);
    if (window)
        window->OnLocateResult(list);
    return true;
}

bool CPendingList::ReportError(uint32_t memberId, uint16_t code)
{
    // Lookups hold member id 0: a refusal naming no member is not about the nickname looked up.
    const Entry* entry = memberId ? FindById(memberId) : nullptr;
    if (!entry)
        return false;
    // Code 8 still returns true, because the entry was found; only the box is left out. The entry
    // stays in the list either way.
    if (code != kWhisperBarredError)
        m_boxes.ShowInfoBox(kBoxPrefix, kUserNotFoundString, 0, entry->name);
    return true;
}

void CPendingList::SendPrivate(uint32_t memberId, const std::string& name, const std::string& text,
                               const TmblBuffer& data)
{
    // Only the first text is kept: after "hi" and then "there" the one entry still holds "hi". An
    // entry made by a received text keeps its empty text.
    if (!FindById(memberId))
        m_entries.push_back({memberId, name, text, 0, nullptr});
    m_place.Whisper(memberId, text, data);
    m_site.NotifyPrivateSay(text, data);
}

uint32_t CPendingList::SendImRequest(const std::string& name, IImLookupWaiter& window)
{
    const uint32_t request = m_site.SendLookup(name);
    // The window is held as a bare pointer, so it must call RemoveByRequest before it is
    // destroyed.
    m_entries.push_back({0, name, {}, request, &window});
    return request;
}

void CPendingList::OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                                    const TmblBuffer& data, const std::string& shownName)
{
    Entry* entry = FindById(senderId);
    if (!entry) {
        m_entries.push_back({senderId, senderName, {}, 0, nullptr});
        // Taken after push_back, which may move the entries to new memory.
        entry = &m_entries.back();
    }
    PlaySound();
    // The page may close this entry (and its text) while it takes the line.
    const std::string sentText = entry->text;
    // Cleared before the call out, so the sender's next message arrives with an empty sentText.
    entry->text.clear();
    m_site.AddImLine(senderId, senderName, std::string(CutReceivedImText(text)), data, sentText, shownName);
}

void CPendingList::PlaySound()
{
    if (!m_site.PlayImSound())
        return;
    const std::string file = m_site.ImSoundFile();
    if (file.empty())
        return;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.empty())
        m_site.PlayWave(bytes.data(), bytes.size());
}
