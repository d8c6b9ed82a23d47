#pragma once
// The pages of the run's places: each place is named by its page's address, so every place the
// run's scene defines (and the start place) has a page here, plus the pages the server names in
// its sign-on values (the directory pages, help, release notes, the browser's home, the pages of
// the people and games commands, the community center, and the member profiles, one page for each
// of the run's people as the profile address asks "?user=NAME"), so that every command of the run
// opens a page. The lobby links to a second place's page and, through the client's own scheme, to
// a third place, so following pages can be tried from it.

#include <cstdint>
#include <string>
#include <vector>

namespace zxtest {

struct RunPage
{
    std::string path; // "/lobby.htm"
    std::string title;
    std::string html;
};

// A sign-on value that names one of these pages: the value's key and the page's address.
struct ServiceValue
{
    uint16_t key;
    std::string url;
};

// base: where the pages are served, "http://127.0.0.2:PORT".
std::vector<RunPage> runPages(const std::string& base);
// The sign-on values the run's server gives, each naming a page of runPages.
std::vector<ServiceValue> serviceValues(const std::string& base);

} // namespace zxtest
