#include "testing/pages/RunPages.h"

#include <cstdio>

namespace zxtest {

namespace {

struct Place
{
    const char* path;
    const char* title;
};

// The lobby first: the other pages link back to it.
constexpr Place kPlaces[] = {
    {"/lobby.htm", "The Lobby"},          {"/garden.htm", "The Garden"},
    {"/rooftop.htm", "Rooftop Lounge"},   {"/auditorium.htm", "Main Auditorium"},
    {"/closed.htm", "Auditorium Closed"},
};
constexpr Place kDirectory = {"/directory.htm", "Directory"};

// The pages of the server's sign-on values beside the directory's, by their keys.
struct ServicePlace
{
    uint16_t key;
    Place page;
};
constexpr ServicePlace kServicePages[] = {
    {1004, {"/help.htm", "Help"}},
    {1005, {"/release-notes.htm", "Release Notes"}},
    {1006, {"/home.htm", "Home"}},
    {1008, {"/people.htm", "People"}},
    {1011, {"/directory-2.htm", "Directory, Page 2"}},
    {1012, {"/directory-3.htm", "Directory, Page 3"}},
    {1018, {"/profile.htm", "Member Directory"}},
    {1020, {"/games.htm", "Games"}},
    {1021, {"/community.htm", "Community Center"}},
};
constexpr uint16_t kProfileKey = 1018;
// The run's people, whose profiles the profile page answers.
constexpr const char* kPeople[] = {"Runner", "Partner", "Mira", "Teo", "Ann"};

// A place link carries the place's address as a query value: everything but the unreserved
// characters is percent-encoded.
std::string queryValue(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

std::string link(const std::string& href, const std::string& text)
{
    return "<p><a href=\"" + href + "\">" + text + "</a></p>\n";
}

std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body style=\"font-family: sans-serif; background: #f4efe4\">\n<h1>" + title +
           "</h1>\n" + body + "</body></html>\n";
}

} // namespace

std::vector<RunPage> runPages(const std::string& base)
{
    std::vector<RunPage> pages;
    const Place& lobby = kPlaces[0];
    const Place& second = kPlaces[1];
    const Place& third = kPlaces[2];
    for (const Place& place : kPlaces) {
        std::string body;
        if (&place == &lobby) {
            body = link(base + second.path, std::string("Walk over to ") + second.title) +
                   link("zx:///?place=" + queryValue(base + third.path),
                        std::string("Go up to the ") + third.title);
        } else {
            body = link(base + lobby.path, std::string("Back to ") + lobby.title);
        }
        pages.push_back({place.path, place.title, page(place.title, body)});
    }
    std::string directory;
    for (const Place& place : kPlaces)
        directory += link(base + place.path, place.title);
    pages.push_back({kDirectory.path, kDirectory.title, page(kDirectory.title, directory)});
    const std::string back = link(base + lobby.path, std::string("Back to ") + lobby.title);
    for (const ServicePlace& service : kServicePages) {
        const Place& p = service.page;
        pages.push_back({p.path, p.title, page(p.title, back)});
        if (service.key != kProfileKey)
            continue;
        for (const char* name : kPeople) {
            const std::string title = std::string("Profile of ") + name;
            pages.push_back({std::string(p.path) + "?user=" + name, title, page(title, back)});
        }
    }
    return pages;
}

std::vector<ServiceValue> serviceValues(const std::string& base)
{
    std::vector<ServiceValue> values;
    for (const ServicePlace& service : kServicePages)
        values.push_back({service.key, base + service.page.path});
    return values;
}

} // namespace zxtest
