#pragma once
// The pages of the run's places: each place is named by its page's address, so every place the
// run's scene defines (and the start place) has a page here, plus the directory page that sign-on
// value 1002 names. The lobby links to a second place's page and, through the client's own scheme,
// to a third place, so following pages can be tried from it.

#include <string>
#include <vector>

namespace zxtest {

struct RunPage
{
    std::string path; // "/lobby.htm"
    std::string title;
    std::string html;
};

// base: where the pages are served, "http://127.0.0.2:PORT".
std::vector<RunPage> runPages(const std::string& base);

} // namespace zxtest
