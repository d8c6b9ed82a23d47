#pragma once
// The people page's application site for tests: it records the commands and identity viewers it
// is asked for.

#include "client/community/people/IPeoplePageSite.h"
#include "lib/zx/place/ZxElementData.h"

#include <string>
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

    std::vector<std::string> calls;
};

} // namespace peopletest
