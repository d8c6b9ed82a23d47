/*
 * Turns a search answer into a job for later: Take copies the entry, picks the path by its tag and
 * posts the work, which shows the dialog or sends the chat client to the room. The jobs capture
 * this object, so it must live until they have run.
 */
#include "buddylist/im/MemberInfoAnswer.h"

#include "buddylist/im/ChatClientRoad.h"

namespace {

std::string Text(const char* text)
{
    return text ? text : "";
}

} // namespace

MemberInfo MemberInfoOf(const zxapi::LocateEntry& entry)
{
    MemberInfo info;
    info.id = entry.firstWord;
    info.memberName = Text(entry.name);
    info.fullName = Text(entry.second);
    info.email = Text(entry.third);
    info.room = Text(entry.fourth);
    info.replica = entry.value;
    return info;
}

MemberInfoAnswer::MemberInfoAnswer(const SuitePrograms& programs, Surroundings surroundings)
    : m_programs(programs), m_env(std::move(surroundings))
{
}

bool MemberInfoAnswer::Take(const zxapi::LocateEntry& entry)
{
    if (entry.tag != kProfileTag && entry.tag != kRoomTag)
        return false;
    MemberInfo info = MemberInfoOf(entry);
    if (entry.tag == kRoomTag) {
        m_env.post([this, info] { GoToRoom(info); });
        return true;
    }
    m_env.post([this, info] {
        // Read when the job runs, so a dialog set or cleared after the answer arrived still
        // counts.
        if (m_dialog)
            m_dialog->ShowMemberInfo(info);
    });
    return true;
}

void MemberInfoAnswer::GoToRoom(const MemberInfo& info)
{
    // The sender may be left unset and then counts as no window; post and showBox must be set.
    const win::HWND sender = m_env.sender ? m_env.sender() : nullptr;
    switch (chatclient::GoToRoom(info.replica, info.room, sender, m_programs)) {
    case chatclient::RoadResult::NoRoom:
        m_env.showBox(chatclient::NoRoomText(info.memberName));
        break;
    case chatclient::RoadResult::NotInstalled:
        m_env.showBox(chatclient::NotInstalledText());
        break;
    default:
        break;
    }
}
