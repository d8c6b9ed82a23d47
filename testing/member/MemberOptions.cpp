/*
 * Turns the command line into checked options, and the options of a group into those of each
 * single member. Parsing walks the arguments once, checking each value as it is read, and then
 * tests the options against each other, so a conflict is found whatever order they were given in.
 * The first failure ends the parse with its message. The small readers write their results only
 * when the whole text is good.
 */
#include "testing/member/MemberOptions.h"

#include <arpa/inet.h>

#include <charconv>
#include <limits>

namespace zxmember {

namespace {

// Enough for the crowded rooms the benchmarks fill, few enough for one process's descriptors.
constexpr unsigned kMostMembers = 500;

// Reads a whole decimal number within least..most. On failure the value keeps what it had, so a
// default survives a refused text.
template <typename Number> bool readNumber(const std::string& text, Number& value, Number least, Number most)
{
    Number n{};
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, n);
    // from_chars reports an empty text, a sign before an unsigned number and a number too big for
    // the type as errors. It stops quietly at the first foreign character, so "80x" is caught only
    // by next != end.
    if (error != std::errc() || next != end || n < least || n > most)
        return false;
    value = n;
    return true;
}

// "X,Y" with both coordinates inside the room's 0..10000 square, as locators of a room pair are.
bool readLocator(const std::string& text, uint16_t& x, uint16_t& y)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    // Both halves are read into locals first, so a bad Y does not leave a new X behind. A second
    // comma is refused too: in "1,2,3" the second half is "2,3", which is not a whole number.
    uint16_t first = 0, second = 0;
    if (!readNumber<uint16_t>(text.substr(0, comma), first, 0, 10000) ||
        !readNumber<uint16_t>(text.substr(comma + 1), second, 0, 10000))
        return false;
    x = first;
    y = second;
    return true;
}

// "NAME=TEXT", split at the first "=", neither part empty.
bool readInstantMessage(const std::string& text, std::string& recipient, std::string& message)
{
    // Only the first "=" splits, so "Ann=a=b" is the text "a=b" for Ann, while "=hi" and "Ann="
    // are refused.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        return false;
    recipient = text.substr(0, equals);
    message = text.substr(equals + 1);
    return true;
}

// Four decimal parts 0-255, as the partner's signals carry an address.
bool isDottedAddress(const std::string& text)
{
    in_addr address{};
    // inet_pton returns 1 only for a well-formed address; 0 means a malformed text and -1 an
    // unsupported family.
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

ParsedMemberOptions failure(std::string error)
{
    // Starts from a fresh result, so options read before the failure do not reach the caller.
    ParsedMemberOptions parsed;
    parsed.error = std::move(error);
    return parsed;
}

} // namespace

// When an option is repeated the later value replaces the earlier one, except for --im, which is
// refused the second time, and --profile, which fills the next slot.
ParsedMemberOptions parseMemberOptions(const std::vector<std::string>& args)
{
    MemberOptions options;
    size_t profileTexts = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help ends the parse at once, before the checks for missing options, so it works without
        // a port or nickname. An error in an earlier argument still comes first.
        if (name == "--help" || name == "-h") {
            ParsedMemberOptions parsed;
            parsed.help = true;
            return parsed;
        }
        if (name == "--game") {
            options.game = true;
            continue;
        }
        if (name == "--buddy") {
            options.buddy = true;
            continue;
        }
        if (name == "--decline-conferences") {
            options.declineConferences = true;
            continue;
        }
        // Names are checked before a value is looked for, so a misspelt last option is called
        // unknown rather than short of a value. A new option with a value needs an entry here and
        // a branch of its own below: the last branch takes whatever is left as --count.
        if (name != "--address" && name != "--port" && name != "--nickname" && name != "--place" &&
            name != "--locator" && name != "--chatter" && name != "--votes" && name != "--walk" && name != "--count" &&
            name != "--im" && name != "--profile" && name != "--row" && name != "--password-file" &&
            name != "--answer" && name != "--call" && name != "--send-file" && name != "--local-address" &&
            name != "--listen-address")
            return failure("unknown option " + name);
        if (name == "--send-file") {
            // Two more arguments must follow. With "--send-file Bob" alone, i is 0 and the size 2,
            // so 0 + 2 >= 2 refuses it before anything is read past the end.
            if (i + 2 >= args.size())
                return failure("--send-file needs NAME and PATH");
            options.sendName = args[++i];
            options.sendPath = args[++i];
            if (options.sendName.empty() || options.sendPath.empty())
                return failure("--send-file needs NAME and PATH");
            continue;
        }
        if (i + 1 == args.size())
            return failure(name + " needs a value");
        // The next argument is the value whatever it looks like, so "--place --game" sets the
        // place to "--game" and does not turn game mode on.
        const std::string& value = args[++i];
        if (name == "--address") {
            if (value.empty())
                return failure("--address needs a value");
            options.address = value;
        } else if (name == "--port") {
            if (!readNumber<uint16_t>(value, options.port, 1, std::numeric_limits<uint16_t>::max()))
                return failure("--port takes a number from 1 to 65535, not " + value);
        } else if (name == "--nickname") {
            // An empty nickname or place is let through here and reported as missing after the
            // loop.
            options.nickname = value;
        } else if (name == "--place") {
            options.place = value;
        } else if (name == "--answer") {
            // An empty folder later counts as the option not given, so it is refused here instead
            // of being silently ignored. The same holds for the name of --call and the file of
            // --password-file.
            if (value.empty())
                return failure("--answer needs a folder");
            options.answerFolder = value;
        } else if (name == "--call") {
            if (value.empty())
                return failure("--call needs a name");
            options.callName = value;
        } else if (name == "--local-address" || name == "--listen-address") {
            // Both options take the same form; the conditional below picks the field itself, which
            // is then assigned.
            if (!isDottedAddress(value))
                return failure(name + " takes a dotted address, not " + value);
            (name == "--local-address" ? options.localAddress : options.listenAddress) = value;
        } else if (name == "--password-file") {
            if (value.empty())
                return failure("--password-file needs a value");
            options.passwordFile = value;
        } else if (name == "--locator") {
            if (!readLocator(value, options.x, options.y))
                return failure("--locator takes X,Y from 0 to 10000, not " + value);
        } else if (name == "--row") {
            // 0 is refused because a row of 0 means that no row was asked for.
            if (!readNumber<uint16_t>(value, options.row, 1, std::numeric_limits<uint16_t>::max()))
                return failure("--row takes a number from 1 to 65535, not " + value);
        } else if (name == "--chatter") {
            // The three habits take at least one second, as 0 is the value that leaves a habit
            // off.
            if (!readNumber<unsigned>(value, options.chatterSeconds, 1, 3600))
                return failure("--chatter takes seconds from 1 to 3600, not " + value);
        } else if (name == "--votes") {
            if (!readNumber<unsigned>(value, options.voteSeconds, 1, 3600))
                return failure("--votes takes seconds from 1 to 3600, not " + value);
        } else if (name == "--walk") {
            if (!readNumber<unsigned>(value, options.walkSeconds, 1, 3600))
                return failure("--walk takes seconds from 1 to 3600, not " + value);
        } else if (name == "--im") {
            // readInstantMessage never yields an empty name, so a filled recipient shows that --im
            // was given before.
            if (!options.imRecipient.empty())
                return failure("--im is given once");
            if (!readInstantMessage(value, options.imRecipient, options.imText))
                return failure("--im takes NAME=TEXT, not " + value);
        } else if (name == "--profile") {
            // The texts fill the slots in the order given. An empty text uses up its slot too,
            // which is how an earlier field is left blank to reach a later one.
            if (profileTexts == options.profile.size())
                return failure("--profile is given at most four times");
            options.profile[profileTexts++] = value;
        } else if (!readNumber<unsigned>(value, options.count, 1, kMostMembers)) {
            // Reached for --count alone, since every other accepted name has its branch above.
            return failure("--count takes a number from 1 to " + std::to_string(kMostMembers) + ", not " +
                           value);
        }
    }
    // The reader takes no port below 1, so 0 here can only mean that the option was not given.
    if (options.port == 0)
        return failure("--port is missing");
    if (options.nickname.empty())
        return failure("--nickname is missing");
    if (options.buddy) {
        // The buddy stands in the buddy place only; nothing of a room's member applies.
        if (!options.place.empty())
            return failure("--buddy takes no --place");
        // Each number tested here is 0 unless its option was given, so plain truth tests are
        // enough. The count is compared with 1 instead, which lets an explicit "--count 1" pass.
        if (options.count > 1 || options.game || options.row || options.chatterSeconds || options.voteSeconds ||
            options.walkSeconds || !options.imRecipient.empty())
            return failure("--buddy is one member that does nothing of its own");
    } else {
        if (options.declineConferences)
            return failure("--decline-conferences is for --buddy");
        if (options.place.empty())
            return failure("--place or --buddy is missing");
        if (!options.passwordFile.empty())
            return failure("--password-file is for --buddy");
    }
    if (options.game && options.count > 1)
        return failure("--game is for one member");
    // The local address is left out on purpose, because a buddy may take it. The send path needs
    // no test, as it is always set together with the send name.
    const bool partnerSteps = !options.answerFolder.empty() || !options.callName.empty() ||
                              !options.sendName.empty() || !options.listenAddress.empty();
    // The first half keeps a buddy from the steps of a partner, the second keeps a partner from
    // being several members. A buddy with --local-address alone passes both, its count having been
    // held to 1 above.
    if ((partnerSteps && options.buddy) || (options.partner() && options.count > 1))
        return failure("--answer, --call, --send-file and --local-address are for one member in a place"
                       " (a buddy takes --local-address alone)");
    ParsedMemberOptions parsed;
    parsed.options = options;
    return parsed;
}

// Gives the options of member number index, counted from 0 and below the count; a larger index
// would fall outside the square of spots.
MemberOptions memberOptionsOf(const MemberOptions& options, unsigned index)
{
    MemberOptions one = options;
    one.count = 1;
    // A single member keeps its nickname without a number and its own locator.
    if (options.count <= 1)
        return one;
    // Names count from 1, so index 0 of the nickname "Guest" becomes "Guest1". The first member
    // then returns with the locator that was asked for.
    one.nickname += std::to_string(index + 1);
    if (index == 0)
        return one;
    // A square of spots inside the room's edge, so that every avatar shows whole.
    constexpr unsigned kEdge = 1000, kSpan = 8000;
    // Finds the smallest square grid with a cell for every member: 9 members give side 3, 10 give
    // side 4.
    unsigned side = 1;
    while (side * side < options.count)
        ++side;
    // Whole-number division rounds down, so the grid may end a little short of the span but never
    // passes it.
    const unsigned step = kSpan / side;
    // The column is index % side and the row index / side, and half a step puts the member in the
    // middle of its cell. With 9 members the step is 2666, so index 5 is in column 2 and row 1, at
    // 1000 + 5332 + 1333 = 7665 and 1000 + 2666 + 1333 = 4999. Results stay below 9000, which fits
    // the 16-bit fields.
    one.x = uint16_t(kEdge + (index % side) * step + step / 2);
    one.y = uint16_t(kEdge + (index / side) * step + step / 2);
    return one;
}

// The text is one literal, so the pointer stays valid for the whole run. Limits such as "1 to 500"
// and "1 to 65535" are written out by hand and must be changed together with the checks in
// parseMemberOptions.
const char* memberUsage()
{
    return "usage: zxmember --port N --nickname NAME --place URL [--address A] [--locator X,Y]\n"
           "                [--row K] [--chatter SECONDS] [--votes SECONDS] [--walk SECONDS]\n"
           "                [--count C] [--im NAME=TEXT] [--profile TEXT]... [--game]\n"
           "                [--answer FOLDER] [--call NAME] [--send-file NAME PATH]\n"
           "                [--local-address ADDRESS] [--listen-address ADDRESS]\n"
           "       zxmember --port N --nickname NAME --buddy [--password-file FILE] [--address A]\n"
           "                [--local-address ADDRESS] [--decline-conferences]\n"
           "  Signs on to the test server at A:N (A: 127.0.0.1) as the guest NAME, enters the room of\n"
           "  the place URL at X,Y (5000,5000) and says every line the server hands it. With --row the\n"
           "  place is an auditorium: it enters it outside the room and takes the lowest free seat of\n"
           "  row K (1 to 65535) instead, where it says no lines. With --chatter it also says a line\n"
           "  of its own about every SECONDS seconds; with --votes, in the room, a vote line (as a\n"
           "  stage's host puts a vote up: data block 4/6, its questions in turn) about every SECONDS\n"
           "  seconds; with --walk it moves to another spot of the room about every SECONDS seconds.\n"
           "  With --count it is C members (1 to 500), NAME1 .. NAMEC, each on a connection of its\n"
           "  own: the first at X,Y,\n"
           "  the others spread over the room. With --im, once in the room, it looks the member NAME\n"
           "  up and sends them the instant message TEXT, looking again now and then until NAME is\n"
           "  there. It answers an instant message with one of its own (but not another member's\n"
           "  answer), and a profile request with the --profile texts, given up to four times:\n"
           "  gender, hobbies, occupation, personal quote (empty when not given). Each broadcast it\n"
           "  receives it reports as \"zxmember: NAME broadcast HEX\": the record's bytes, two hex\n"
           "  digits each, blank-separated. With --game it carries out the game steps a test writes on\n"
           "  its standard input, one a line: \"join GROUP SEAT\" moves it to the game table GROUP at\n"
           "  seat SEAT, \"send TARGET KIND HEX\" says the bytes HEX with line kind KIND to the table or\n"
           "  the member TARGET, \"wait SENDER HEX\" holds the later steps until a line from the member\n"
           "  SENDER that begins with those bytes has come, \"leave\" goes back to the room; it reports\n"
           "  every line said to its table or to itself as \"game line from SENDER kind KIND to TARGET\n"
           "  HEX\". With --buddy, in place of --place, it signs on as the buddy-list member NAME\n"
           "  (NAME@buddy when NAME has no @) with the password in FILE, which only its owner may\n"
           "  read or write (mode 0600; no password without it), enters the buddy place, tells the\n"
           "  buddy-list service that it is visible and reports what the service sends it:\n"
           "  \"service NUMBER code CODE HEX\", and \"online NAME\" or \"offline NAME\" for a member it\n"
           "  hears of; it answers every plain instant message with \"You said: \" and the message,\n"
           "  reporting \"message from NAME HEX\" and \"answered NAME\". As a conference peer it\n"
           "  answers an invitation inside an instant message with its answer and joins that\n"
           "  conference, joins every conference it is invited to through the conference service\n"
           "  unless --decline-conferences, and says \"NAME is here\" once in each conference it joins,\n"
           "  reporting \"invited to TITLE by NAME\", \"declined TITLE\", \"joined ID TITLE\", \"entered ID\n"
           "  NAME\", \"left ID MEMBER\", \"line in ID from MEMBER: TEXT\" and \"join denied TITLE\n"
           "  REASON\", \"send denied ID REASON\". As a partner in calls and\n"
           "  file transfers (sound on null devices: set ZX_AUDIO_CAPTURE to a WAV file to talk it,\n"
           "  ZX_AUDIO_RECORD to record what it hears): with\n"
           "  --answer it accepts calls and offered files, in place and direct, saving the files in\n"
           "  FOLDER (without it, it declines them); with --call it calls NAME, with --send-file it\n"
           "  offers NAME the file PATH once NAME stands in the room: in place up to 130048 bytes,\n"
           "  directly above; --local-address binds its connections (a\n"
           "  buddy's too) and listeners to ADDRESS, which its signals carry; --listen-address binds\n"
           "  its listeners alone elsewhere. It reports each signal it gets (\"call signal from NAME\n"
           "  \"TEXT\"\", \"file signal from ...\") and sends (\"call signal \"TEXT\"\", ...), \"call\n"
           "  status TEXT\" and \"transfer status TEXT\" for each status its dialogs show, \"box TEXT\"\n"
           "  for each box, \"dialog CAPTION\" for each question it answers, and \"in-place offer from\n"
           "  NAME: FILE (SIZE bytes) accepted into PATH\", \"in-place file saved PATH\", \"in-place file\n"
           "  sent FILE\" and \"in-place error CODE from NAME\" as in-place transfers go. It ends when\n"
           "  the server ends a session, or on SIGINT or SIGTERM.\n";
}

} // namespace zxmember
