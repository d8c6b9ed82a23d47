/*
 * Builds in memory the HTML pages that the local page server hands out, and the list of sign-on
 * values whose addresses point at some of them. Three constant tables drive it: places, service
 * pages and people. runPages walks them, has a body function write each service page's inner HTML,
 * and wraps every body with page(). Two kinds of link run through the pages: plain ones under
 * base, which open another page, and those from placeLink, which move the member to a place.
 * Nothing here keeps state between calls, but runPages and serviceValues need the same base, or
 * the values name addresses the pages were not built for.
 */
#include "testing/pages/RunPages.h"

#include <cstdio>
#include <initializer_list>

namespace zxtest {

namespace {

// One page with a fixed path. The pointers refer to string literals, so a Place can be copied or
// referred to for the whole run.
struct Place
{
    // Starts with a slash and is appended straight to base, so base must not end with one.
    const char* path;
    // Goes into the HTML unescaped, as page title, heading and link text, so it must hold no
    // markup characters.
    const char* title;
    // Null outside kPlaces. Only directoryList reads it, and it takes its entries from kPlaces
    // through placeAt, so it does not meet the null.
    const char* about; // what the directory says of it
};

// The lobby first: the other pages link back to it.
constexpr Place kPlaces[] = {
    {"/lobby.htm", "The Lobby", "where everyone arrives; Mira and Teo are usually around"},
    {"/garden.htm", "The Garden", "a quiet corner for a talk among a few"},
    {"/rooftop.htm", "Rooftop Lounge", "the cool place for games and late talks"},
    {"/auditorium.htm", "Main Auditorium", "the community's live events: 20 rows of 16 seats"},
    {"/closed.htm", "Auditorium Closed", "the second auditorium, closed between events"},
};
// Kept out of kPlaces so that placeAt cannot return it and the first loop of runPages does not
// give it a "Back to" body.
constexpr Place kDirectory = {"/directory.htm", "Directory", nullptr};

// The pages of the server's sign-on values beside the directory's, by their keys.
struct ServicePlace
{
    // Selects the body in the switch of runPages and is passed on unchanged by serviceValues.
    uint16_t key;
    Place page;
};
// runPages and serviceValues both walk this table, which keeps the announced addresses and the
// built pages in step. A new row also needs a case in runPages, or it shows the community page
// under its own title.
constexpr ServicePlace kServicePages[] = {
    {1004, {"/help.htm", "Help", nullptr}},
    {1005, {"/release-notes.htm", "Release Notes", nullptr}},
    {1006, {"/home.htm", "Home", nullptr}},
    {1008, {"/people.htm", "People", nullptr}},
    {1011, {"/directory-2.htm", "Directory, Page 2", nullptr}},
    {1012, {"/directory-3.htm", "Directory, Page 3", nullptr}},
    {1018, {"/profile.htm", "Member Directory", nullptr}},
    {1020, {"/games.htm", "Games", nullptr}},
    {1021, {"/community.htm", "Community Center", nullptr}},
};

// The run's people (scripts/run starts them), with the profiles they answer with.
struct Person
{
    // Whereabouts and online compare this text literally, so renaming Mira, Teo, Ann or Partner
    // here changes where they are said to be. It also goes into addresses and link text as it
    // stands, so keep to plain letters.
    const char* name;
    // Empty means not told, which profileBody writes out. It must not be null, since its first
    // character is read.
    const char* gender;
    const char* hobbies;
    const char* occupation;
    const char* quote;
};
constexpr Person kPeople[] = {
    {"Runner", "", "Trying out every command", "The one at the keyboard", "Let's see what this does."},
    {"Partner", "", "Games", "The runner's second seat", "Your move."},
    {"Mira", "Female", "Painting, hiking", "Illustrator", "Colour outside the lines."},
    {"Teo", "Male", "Photography, bad puns", "Host of the auditorium's shows", "I'll be right back."},
    {"Ann", "Female", "Letters, crosswords", "Keeps in touch through the buddy list", "Write me!"},
};

// Makes plain text fit for element content or a double-quoted attribute. Because it writes to a
// new string, the ampersands it produces are not escaped again: a<b & c becomes a&lt;b &amp; c.
std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A place link carries the place's address as a query value: everything but the unreserved
// characters is percent-encoded.
std::string queryValue(const std::string& text)
{
    std::string out;
    // Unsigned, so that a byte from 0x80 up prints as two hex digits; a negative char would widen
    // to a negative int and print as eight.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Neither argument is escaped here; a caller whose text may hold markup characters escapes it
// first, as peopleBody does.
std::string anchor(const std::string& href, const std::string& text)
{
    return "<a href=\"" + href + "\">" + text + "</a>";
}

std::string link(const std::string& href, const std::string& text)
{
    return "<p>" + anchor(href, text) + "</p>\n";
}

// The body is inserted as finished HTML, and the title appears twice, in the head and as the
// heading.
std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body style=\"font-family: sans-serif; background: #f4efe4\">\n<h1>" + title +
           "</h1>\n" + body + "</body></html>\n";
}

// Compares the characters, not the pointers, so any equal string finds its entry. The reference is
// into kPlaces and stays valid.
const Place& placeAt(const char* path)
{
    for (const Place& place : kPlaces)
        if (std::string(place.path) == path)
            return place;
    // An unknown path yields the lobby, so a mistyped path in a directory list shows up as a
    // second lobby entry rather than as an error.
    return kPlaces[0];
}

// Where a member of the run is, as the people pages tell it, with the place's page path (none
// for a member of the buddy list only).
struct Whereabouts
{
    // Plain text, not yet HTML: peopleBody and the rows of profileBody escape it.
    std::string text;
    const char* path;
};

// Says where a person would be, without asking whether they are online, so callers check online
// first. With the start place "auditorium", Mira is "in row 1 of Main Auditorium" and Runner "in
// Main Auditorium"; with "lobby" both are "in The Lobby".
Whereabouts whereabouts(const Person& person, const RunCast& cast)
{
    const std::string name = person.name;
    // Any start place other than "auditorium" counts as the lobby.
    const bool auditorium = cast.startPlace == "auditorium";
    const Place& start = placeAt(auditorium ? "/auditorium.htm" : "/lobby.htm");
    // Tested before the start place matters, since Ann is in no room in either case. The null path
    // tells callers to write no link.
    if (name == "Ann")
        return {"on the buddy list, in no room", nullptr};
    if (auditorium && name == "Mira")
        return {std::string("in row 1 of ") + start.title, start.path};
    if (auditorium && name == "Teo")
        return {std::string("on the stage of ") + start.title + ", hosting the show", start.path};
    return {std::string("in ") + start.title, start.path};
}

// Only Partner depends on the cast: without a second client four of the five people are online,
// with it five.
bool online(const Person& person, const RunCast& cast)
{
    return cast.second || std::string(person.name) != "Partner";
}

// Must spell the same path and query as the profile pages in runPages, or the links to profiles
// lead nowhere. The name is not percent-encoded.
std::string profileAddress(const std::string& base, const std::string& name)
{
    return base + "/profile.htm?user=" + name;
}

// Writes one entry per path, in the order given, each title being a place link. The paths must be
// in kPlaces, because the description is read from there.
std::string directoryList(const std::string& base, std::initializer_list<const char*> paths)
{
    std::string list = "<ul>\n";
    for (const char* path : paths) {
        const Place& place = placeAt(path);
        list += "<li>" + anchor(placeLink(base + place.path), place.title) + ": " + place.about + "</li>\n";
    }
    return list + "</ul>\n";
}

// Shared by the main directory and its two further pages. The intro needs its own full stop, since
// another sentence follows it directly. The links at the foot are plain ones: they switch between
// directory pages and do not move the member.
std::string directoryPage(const std::string& base, const std::string& intro,
                          std::initializer_list<const char*> paths)
{
    return "<p>" + intro + " A click on a place takes you there; this window closes.</p>\n" +
           directoryList(base, paths) + "<p>" + anchor(base + kDirectory.path, "All places") + " | " +
           anchor(base + "/directory-2.htm", "Events") + " | " + anchor(base + "/directory-3.htm", "Quiet places") +
           "</p>\n";
}

// The raw string goes into the page with its line breaks and quotes as they stand. It ends at the
// first closing parenthesis directly followed by a double quote, so the help text must not contain
// that pair.
std::string helpBody(const std::string& base)
{
    return R"(<p>Every web page is a chat room. The page shown above the chat is your place: the people
on it stand on the page as avatars, and whatever you open there (a link, an address in the Location
box, a favourite) takes you, and your avatar, to the room of that page.</p>
<h2>Chatting</h2>
<ul>
<li>Type in the line at the bottom and press Enter or <b>Send</b>: everyone in the room sees it in
the transcript and in a balloon over your avatar.</li>
<li>The <b>:-)</b> button opens the emoticons, F3 the gestures (some play a sound).</li>
<li>Right-click the transcript to copy it, clear it or save it.</li>
</ul>
<h2>People</h2>
<ul>
<li>The list on the right shows who is chatting here and, under <b>Observers</b>, who is watching.</li>
<li>Right-click someone's avatar: <b>Identity...</b>, <b>Send Instant Message...</b>, <b>Call</b> (a voice
call), <b>Send File...</b>, <b>Ignore</b> and <b>Add Person to Buddy List</b>.</li>
<li>Drag your own avatar to stand somewhere else; <b>Go, Enter Chat Room</b> takes you in or out of
the room.</li>
<li><b>Tools, Send an Instant Message</b> (Ctrl+I) writes to anyone online; <b>Tools, Locate...</b>
finds where someone is.</li>
</ul>
<h2>Getting around</h2>
<ul>
<li><b>Go, Back</b> and <b>Forward</b> walk your pages; <b>Go, Home</b> opens the community's home.</li>
<li><b>Go, Favorite Places, Add To Favorites</b> keeps the place you are in; your favourites stay in
that menu from one session to the next. <b>Organize Favorites...</b> removes them.</li>
<li><b>Directory...</b> and <b>Tools, Quick Directory</b> list the community's places; the
Quick Directory also shows how many people are in each.</li>
</ul>
<h2>Together</h2>
<ul>
<li><b>Guided Tours, Guide a Tour</b>: the people who join your tour follow the pages you open.</li>
<li><b>Games, Start a Game...</b> opens a game table (chess, checkers, a backgammon game and five
dice); others double-click the table to sit down.</li>
<li>In an auditorium you sit in a row; <b>Participate...</b> sends the stage a question and
<b>Seat Map...</b> shows the rows.</li>
</ul>
<h2>The buddy list</h2>
<p>The buddy list runs beside the chat: it shows which of your buddies are online and opens
conversations with them. <b>LAUNCH BUDDY LIST</b> under the people starts it.</p>
<h2>Your look and settings</h2>
<p><b>Avatars, Edit Identity...</b> chooses your picture and nickname; <b>Tools, Preferences...</b> and
the <b>View</b> menu set how the window looks.</p>
)" + link(placeLink(base + "/lobby.htm"), "Back to the Lobby");
}

std::string releaseNotesBody(const std::string& base)
{
    return R"(<h2>This release</h2>
<ul>
<li>Rooms of avatars on every web page, with chat, whispers, gestures and emoticons.</li>
<li>Instant messages, and the buddy list beside the chat with conferences for several buddies.</li>
<li>Guided tours, one-on-one talks and game tables: chess, checkers, a backgammon game and five
dice.</li>
<li>Live auditorium events with rows, votes and questions to the stage.</li>
<li>Voice calls and file transfer between two members.</li>
<li>Favourite places that stay between sessions, the directory and the Quick Directory.</li>
</ul>
<h2>Known limits</h2>
<ul>
<li>Web pages need the browser "chromium"; without it the rooms work and their pages do not show.</li>
<li>Calls and transfers need the two members to reach each other directly.</li>
</ul>
)" + link(placeLink(base + "/lobby.htm"), "Back to the Lobby");
}

// The places here are place links through directoryList, while the list under "More" uses plain
// links. The closed auditorium is left out of the places.
std::string homeBody(const std::string& base)
{
    return "<p>Welcome to the Run Community. Step into a room, see who is around and ask for help any "
           "time.</p>\n<h2>Places</h2>\n" +
           directoryList(base, {"/lobby.htm", "/garden.htm", "/rooftop.htm", "/auditorium.htm"}) +
           "<h2>More</h2>\n<ul>\n<li>" + anchor(base + "/people.htm", "Who is online") + "</li>\n<li>" +
           anchor(base + "/profile.htm", "Member directory") + "</li>\n<li>" +
           anchor(base + "/games.htm", "Games") + "</li>\n<li>" + anchor(base + "/help.htm", "How to use the chat") +
           "</li>\n<li>" + anchor(base + "/release-notes.htm", "Release notes") + "</li>\n</ul>\n";
}

std::string peopleBody(const std::string& base, const RunCast& cast)
{
    std::string rows;
    // Counted while the rows are built, because the sentence with the number stands above the
    // table. Ann counts too, though she is in no room.
    size_t count = 0;
    for (const Person& person : kPeople) {
        if (!online(person, cast))
            continue;
        ++count;
        const Whereabouts at = whereabouts(person, cast);
        // The path is tested before it is appended to base, as adding a null pointer to a string
        // is undefined.
        const std::string where = at.path ? anchor(placeLink(base + at.path), escape(at.text)) : escape(at.text);
        rows += "<tr><td>" + anchor(profileAddress(base, person.name), person.name) + "</td><td>" + where +
                "</td></tr>\n";
    }
    return "<p>" + std::to_string(count) +
           " people are online. A name shows the member's profile; a place takes you there.</p>\n"
           "<table cellpadding=\"4\">\n<tr><th align=\"left\">Member</th><th align=\"left\">Where</th></tr>\n" +
           rows + "</table>\n" + link(placeLink(base + "/lobby.htm"), "Back to the Lobby");
}

// Lists everyone in kPeople, online or not, which is why it needs no cast. Each link has its page
// because runPages builds a profile for every person.
std::string directoryOfMembers(const std::string& base)
{
    std::string list = "<ul>\n";
    for (const Person& person : kPeople)
        list += "<li>" + anchor(profileAddress(base, person.name), person.name) + ": " + escape(person.occupation) +
                "</li>\n";
    return "<p>The members of the Run Community. A name shows the member's profile.</p>\n" + list + "</ul>\n" +
           link(placeLink(base + "/lobby.htm"), "Back to the Lobby");
}

std::string profileBody(const std::string& base, const Person& person, const RunCast& cast)
{
    // Escapes the value but not the label, so labels are fixed text from this function.
    const auto row = [](const char* label, const std::string& value) {
        return "<tr><th align=\"left\">" + std::string(label) + "</th><td>" + escape(value) + "</td></tr>\n";
    };
    // Stays so for someone offline, and go then stays empty. For Partner without a second client
    // the page says "not online" and offers no way there; for Ann it tells where she is, but
    // likewise without a link.
    std::string where = "not online";
    std::string go;
    if (online(person, cast)) {
        const Whereabouts at = whereabouts(person, cast);
        where = at.text;
        if (at.path)
            go = link(placeLink(base + at.path), std::string("Go to ") + person.name);
    }
    return "<table cellpadding=\"4\">\n" + row("Gender", *person.gender ? person.gender : "not told") +
           row("Hobbies", person.hobbies) + row("Occupation", person.occupation) + row("Quote", person.quote) +
           row("Now", where) + "</table>\n" + go + link(base + "/profile.htm", "All members");
}

// The closing link is a place link, so it moves the member to the rooftop rather than just opening
// its page.
std::string gamesBody(const std::string& base)
{
    return R"(<p>Open a table with <b>Games, Start a Game...</b> and pick the game; the others
double-click your table to sit down or watch.</p>
<ul>
<li><b>Chess</b>: the opener plays White; Draw and Resign are on the board.</li>
<li><b>Checkers</b>: the opener plays Black and chooses the rules.</li>
<li><b>Lorvex</b>: a backgammon game for two, up to four more watch.</li>
<li><b>Five dice</b>: one to four players, thirteen rounds to a game.</li>
</ul>
)" + link(placeLink(base + "/rooftop.htm"), "Play on the Rooftop");
}

std::string communityBody(const std::string& base)
{
    return "<p>What is on in the Run Community.</p>\n<ul>\n<li>" +
           anchor(placeLink(base + "/auditorium.htm"), "Main Auditorium") +
           ": the live show, with questions to the stage.</li>\n<li>" +
           anchor(placeLink(base + "/lobby.htm"), "The Lobby") + ": Mira and Teo say hello.</li>\n<li>" +
           anchor(base + "/people.htm", "Who is online") + "</li>\n</ul>\n";
}

} // namespace

std::string placeLink(const std::string& address)
{
    return "zx:///?place=" + queryValue(address);
}

// Returns the five places, the directory, the nine service pages and, right after the member
// directory, the five profiles: 20 pages in all.
std::vector<RunPage> runPages(const std::string& base, const RunCast& cast)
{
    std::vector<RunPage> pages;
    // These three are taken by position, so reordering kPlaces changes which page carries the
    // lobby's links and where they lead.
    const Place& lobby = kPlaces[0];
    const Place& second = kPlaces[1];
    const Place& third = kPlaces[2];
    for (const Place& place : kPlaces) {
        std::string body;
        // Compares addresses, which works because place is a reference into kPlaces; with a copy
        // the test would never hold.
        if (&place == &lobby) {
            body = link(base + second.path, std::string("Walk over to ") + second.title) +
                   link(placeLink(base + third.path), std::string("Go up to the ") + third.title);
        } else {
            body = link(base + lobby.path, std::string("Back to ") + lobby.title);
        }
        pages.push_back({place.path, place.title, page(place.title, body)});
    }
    pages.push_back({kDirectory.path, kDirectory.title,
                     page(kDirectory.title, directoryPage(base, "The places of the Run Community.",
                                                          {"/lobby.htm", "/garden.htm", "/rooftop.htm",
                                                           "/auditorium.htm", "/closed.htm"}))});
    for (const ServicePlace& service : kServicePages) {
        const Place& p = service.page;
        std::string body;
        switch (service.key) {
        case 1004: body = helpBody(base); break;
        case 1005: body = releaseNotesBody(base); break;
        case 1006: body = homeBody(base); break;
        case 1008: body = peopleBody(base, cast); break;
        case 1011:
            body = directoryPage(base, "The community's events.", {"/auditorium.htm", "/closed.htm"});
            break;
        case 1012:
            body = directoryPage(base, "Places for a quiet talk.", {"/garden.htm", "/rooftop.htm"});
            break;
        case 1018: body = directoryOfMembers(base); break;
        case 1020: body = gamesBody(base); break;
        // This is the way key 1021 gets its page; it has no case of its own.
        default: body = communityBody(base); break;
        }
        pages.push_back({p.path, p.title, page(p.title, body)});
        // Only the member directory is followed by further pages, one for each person.
        if (service.key != 1018)
            continue;
        for (const Person& person : kPeople) {
            const std::string title = std::string("Profile of ") + person.name;
            // The query is part of the path, so every profile is a separate finished page,
            // registered under its full target such as /profile.htm?user=Mira.
            pages.push_back({std::string(p.path) + "?user=" + person.name, title,
                             page(title, profileBody(base, person, cast))});
        }
    }
    return pages;
}

// Gives one value per row of kServicePages, in table order. The main directory page is not in that
// table, so no value for it comes from here.
std::vector<ServiceValue> serviceValues(const std::string& base)
{
    std::vector<ServiceValue> values;
    for (const ServicePlace& service : kServicePages)
        values.push_back({service.key, base + service.page.path});
    return values;
}

} // namespace zxtest
