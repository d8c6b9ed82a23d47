/*
 * One object fills all three roles a CPeopleList is constructed with, which is why the fixtures
 * pass the same site three times. Tests steer it through its public fields, which are read again
 * at each call, so a change counts from the list's next question. Requests, blinks, menus and
 * message windows go into one shared log, so a test can check their order across kinds. The place
 * is only borrowed: the fixture sets the pointer and has to replace the list before the place
 * behind it goes away.
 */
#pragma once
// The people list's site for tests and fuzzing: it answers names, strings, settings and group
// kinds from tables and records what the list asks ("request21 ...", "im ...", menus, blinks).

#include "client/community/people/CPeopleNode.h"
#include "client/community/people/IPeopleListSite.h"
#include "client/core/services/IIgnoredMembers.h"
#include "lib/zx/place/ZxElement.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMember.h"
#include "tests/client/core/settings/FakeAppState.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace peopletest {

// A COLORREF keeps blue in its third byte, so this is a half-strength blue. PeopleListTest::RowOf
// compares a row's colour with it to add " own".
constexpr win::COLORREF kOwnColour = 0x00800000;

class FakePeopleSite : public IPeopleListSite, public FakeAppState, public IIgnoredMembers
{
public:
    // Set in the body because running is inherited and cannot stand in this class's initialiser
    // list.
    FakePeopleSite() { running = true; }
    ZxPlace* Place() override { return place; }
    bool IsSignedOn() override { return signedOn; }
    bool IsAuditorium() override { return auditorium; }
    PeopleGroupKind KindOf(const ZxGroup& group) override
    {
        // Groups are told apart by address, not by id or name, and find leaves the table as it
        // was. A group that was not registered gets a default PeopleGroupKind.
        auto it = kinds.find(&group);
        return it == kinds.end() ? PeopleGroupKind{} : it->second;
    }
    void RequestType21(uint32_t a, uint32_t b, uint32_t flag, uint16_t c, uint32_t d) override
    {
        log.push_back("request21 " + std::to_string(a) + " " + std::to_string(b) + " " +
                      std::to_string(flag) + " " + std::to_string(c) + " " + std::to_string(d));
    }
    // The id alone decides; the name is not looked at, so two people of the same name can differ.
    bool IsIgnored(uint32_t id, std::string_view) const override { return ignored.contains(id); }
    int MaxObservers() override { return maxObservers; }
    bool ViewBigHeads() override { return viewBigHeads; }
    std::string GetUserInfoName(const ZxElementData& data) override
    {
        return data.name().empty() ? "Guest" : data.name();
    }
    std::string GetElementName(const ZxElement& element) override { return element.name(); }
    std::string GetMemberName(const ZxMember& member) override { return member.name(); }
    std::string LoadString(int id) override
    {
        // Built once, at the first call, and shared by all sites. Spaces at the ends are part of
        // the texts: 324 begins with one because the person's name goes before it.
        static const std::map<int, std::string> strings = {{340, "Stage: "},
                                                           {445, "room"},
                                                           {465, "corridor"},
                                                           {466, "ignored"},
                                                           {471, "Disconnected"},
                                                           {519, "Other Observers"},
                                                           {520, "Observers"},
                                                           {521, "_Audience"},
                                                           {522, "_Observing"},
                                                           {523, "_Chatting in private: "},
                                                           {524, "_Chatting here: "},
                                                           {544, "[-Empty-]"},
                                                           {324, " is now able to speak to the auditorium."}};
        auto it = strings.find(id);
        // An unknown id gives an empty text and no failure, so a string missing from the table
        // shows up as a gap in the rows or log a test compares.
        return it == strings.end() ? std::string() : it->second;
    }
    win::COLORREF OwnColour() override { return kOwnColour; }
    void BlinkWindowOf(ZxElement& element) override { log.push_back("blink " + element.name()); }
    void ShowAvatarMenu(ZxElement& element, int x, int y) override
    {
        log.push_back("avatarMenu " + element.name() + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void ShowMemberMenu(CPeopleNode& node, int x, int y) override
    {
        log.push_back("memberMenu " + node.displayText + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // The site takes the node over, and it is destroyed once the call is over; what stays in the
    // log is a copy of its text.
    void ShowOwnedMemberMenu(std::unique_ptr<CPeopleNode> node, int x, int y) override
    {
        log.push_back("ownedMemberMenu " + node->displayText + " " + std::to_string(x) + "," +
                      std::to_string(y));
    }
    void ShowImWindow(uint32_t id, const std::string& name) override
    {
        log.push_back("im " + std::to_string(id) + " " + name);
    }
    void SelectionChanged(uintptr_t) override {}

    ZxPlace* place = nullptr;
    bool signedOn = true;
    bool auditorium = false;
    bool viewBigHeads = false;
    int maxObservers = 10;
    std::set<uint32_t> ignored;
    std::map<const ZxGroup*, PeopleGroupKind> kinds;
    std::vector<std::string> log;
};

} // namespace peopletest
