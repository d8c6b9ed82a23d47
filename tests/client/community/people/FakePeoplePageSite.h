#pragma once
// The people page's application site for tests: it records the commands, identity viewers and
// window-list changes it is asked for, and has no background picture.

#include "client/community/people/IPeoplePageSite.h"
#include "lib/zx/place/ZxElementData.h"

#include <string>
#include <utility>
#include <vector>

namespace peopletest {

class FakePeoplePageSite : public IPeoplePageSite
{
public:
    void RunAppCommand(win::UINT command) override { calls.push_back("command " + std::to_string(command)); }
    void LaunchBuddyList() override { calls.push_back("buddyList"); }
    void OpenDescribedIdentity(const ZxElementData& person, bool ignored) override
    {
        calls.push_back("identity " + person.name() + " " + std::to_string(ignored));
    }
    CDib* GetBackgroundPicture() override { return nullptr; }
    void AddWindow(win::CWnd* window) override { windows.push_back({"add", window}); }
    void RemoveWindow(win::CWnd* window) override { windows.push_back({"remove", window}); }

    std::vector<std::string> calls;
    std::vector<std::pair<std::string, win::CWnd*>> windows;
};

} // namespace peopletest
