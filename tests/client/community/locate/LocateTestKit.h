#pragma once
// What the Locate tests share: found members as the library reads them from the test server's
// answer records, and a site that records what the dialog asks of the application.

#include "client/community/locate/ILocateSite.h"
#include "client/core/services/IIgnoredMembers.h"
#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"
#include "server/wire/WireWriter.h"
#include "server/services/MemberLocation.h"
#include "server/place/TypeWord.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/client/room/avatars/FakeAvatarCommandSite.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace locatetest {

using zxserver::MemberLocation;
using zxserver::TypeWord;

// The local member's id in the answers read here.
constexpr uint32_t kOwnId = 1;

inline std::unique_ptr<ZxMemberLocation> Read(const MemberLocation& member)
{
    zxserver::WireWriter w;
    member.write(w);
    TmblNdrStream stream(uint32_t(w.data().size()), w.data().data());
    uint32_t ok = 0;
    auto read = std::make_unique<ZxMemberLocation>(stream, ok, kOwnId);
    EXPECT_EQ(ok, 1u) << member.name;
    return read;
}

// An answer's list of descriptions.
class Found
{
public:
    explicit Found(const std::vector<MemberLocation>& members)
    {
        for (const MemberLocation& member : members)
            list.append(Read(member).release());
    }
    TmblList list{0};
};

inline MemberLocation Member(uint32_t id, const std::string& name, const std::string& place = "http://chat.example/lobby.htm")
{
    MemberLocation m;
    m.id = id;
    m.name = name;
    m.realName = name + " Real";
    m.placeName = place;
    return m;
}

class RecordingLocateSite : public ILocateSite, public RecordingMessageBoxes, public IIgnoredMembers
{
public:
    std::vector<std::string> calls;
    uint32_t nextRequest = 7;
    bool answerOk = true;
    uint32_t ownType = 0x100 | 0x80;
    bool sendsFiles = true;
    std::set<uint32_t> ignored;
    OwnPlace place{"http://chat.example/lobby.htm", false, ""};
    std::map<unsigned, std::string> strings = {
        {220, "Please enter a string for the search."}, {249, "This will clear your current search."},
        {343, "Private Room"}, {414, "Join Row"}, {433, "Community lobby"}, {439, "Go to Place"},
        {440, "search stopped"}, {441, "Name"}, {442, "Location"}, {443, "Find people"}, {515, "nickname"},
        {518, "%d user[s] found."}, {61266, "too long"}};
    roomtest::FakeAvatarCommandSite commands;

    uint32_t SendSearch(const std::string& text, bool caseSensitive, bool exactMatch) override
    {
        calls.push_back("search " + text + " " + std::to_string(caseSensitive) + std::to_string(exactMatch));
        return nextRequest++;
    }
    void Took(const Box& box) override
    {
        calls.push_back((box.kind == Kind::Info ? "info " : "message ") + std::to_string(box.ids.formatId));
    }
    bool AskOkCancel(unsigned textId, unsigned captionId) override
    {
        calls.push_back("ask " + std::to_string(textId) + " " + std::to_string(captionId));
        return answerOk;
    }
    std::string LoadString(unsigned id) override { return strings.count(id) ? strings[id] : std::string(); }
    bool UsesAvatarService() override { return false; }
    bool SendsFiles() override { return sendsFiles; }
    std::string OwnNickname() override { return "Runner"; }
    uint32_t OwnType() override { return ownType; }
    bool IsIgnored(uint32_t memberId, std::string_view) const override
    {
        return ignored.count(memberId) != 0;
    }
    std::string GetUserInfoName2(const ZxElementData& member) override { return member.name() + "'s"; }
    void OpenDescribedIdentity(const ZxElementData& member, bool isIgnored) override
    {
        calls.push_back("identity " + member.name() + " " + std::to_string(isIgnored));
    }
    IAvatarCommandSite& Commands() override { return commands; }
    ZxClnPlc* Place() override { return nullptr; }
    OwnPlace CurrentPlace() override { return place; }
    void CarryOut(const GoToPlacePlan& plan) override
    {
        calls.push_back("go " + plan.target + (plan.open ? " open" : "") + (plan.navigate ? " navigate" : "") +
                        (plan.moveIntoRow ? " move " + std::to_string(plan.moveIntoRow) : ""));
    }
    void ActivateMainWindow() override { calls.push_back("activate main"); }
};

} // namespace locatetest
