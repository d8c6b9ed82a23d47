/*
 * Turns the text of a scene into checked items and then plays them into a server. readScene() goes
 * line by line; readLine() finds the keyword's row in keywordRules() and uses it to check the word
 * and the fields. The first bad line ends the reading and leaves no items. configureScene() and
 * applyScene() later run the functions of the same rows, one on the server's configuration and one
 * on the place model. A new keyword therefore needs a new row and, as a rule, no change to the
 * parser.
 */
#include "testing/server/app/SceneFile.h"

#include "server/session/ServerConfig.h"
#include "server/services/AuditoriumService.h"
#include "server/services/GameService.h"
#include "server/place/PlaceModel.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace zxtest {

namespace {

// One KEY=VALUE a keyword accepts. When number is false the value is kept as text and max is not
// looked at.
struct FieldRule
{
    std::string_view key;
    bool number;
    uint32_t max; // for a number
    bool optional = false;
};

// A keyword's row: the word that follows it (a number up to wordMax when that is not 0), its
// fields, a check across them (null: none; an error text, empty when the item holds), what it
// adds to the server's hello (null: nothing) and what it does to the model.
struct KeywordRule
{
    std::string_view keyword;
    std::string_view word;
    uint32_t wordMax;
    std::vector<FieldRule> fields;
    std::string (*check)(const SceneItem&);
    void (*configure)(zxserver::ServerConfig&, const SceneItem&);
    void (*apply)(zxserver::PlaceModel&, const SceneItem&);
};

// Each service item's record id comes from its line, so that the hello and the model agree
// without keeping a count; below it lie the ids the program gives its own services.
constexpr uint32_t kSceneServiceIds = 1000;
// The buddy-list, list-store and conference services, which the model plays itself.
constexpr uint16_t kBuddyListNumber = 327;
constexpr uint16_t kListStoreNumber = 335;
constexpr uint16_t kConferenceNumber = 334;

uint32_t serviceRecordId(const SceneItem& item)
{
    return kSceneServiceIds + uint32_t(item.line);
}

// Declared early because serviceNumber() needs it before its definition.
std::optional<uint32_t> sceneNumber(const std::string& text, uint32_t max);

// Read as the word was checked.
uint16_t serviceNumber(const SceneItem& item)
{
    // readLine() has already refused words that are not numbers up to 65535, so for its items the
    // 0 is never used and the cast loses nothing.
    return uint16_t(sceneNumber(item.name, std::numeric_limits<uint16_t>::max()).value_or(0));
}

std::string fieldText(const SceneItem& item, const std::string& key)
{
    auto field = item.fields.find(key);
    // A missing field and an empty one both give an empty string; where the difference matters,
    // count the key in item.fields.
    return field == item.fields.end() ? std::string() : field->second.text;
}

const std::vector<KeywordRule>& keywordRules()
{
    // Built on first use and not changed afterwards, so the pointers ruleOf() returns stay valid.
    static const std::vector<KeywordRule> rules = {
        {"member",
         "NAME",
         0,
         {{"type", true, std::numeric_limits<uint16_t>::max()}},
         nullptr,
         nullptr,
         [](zxserver::PlaceModel& model, const SceneItem& item) {
             // at() finds the field because readLine() insists on required ones, and the rule's
             // maximum makes the value fit 16 bits. The other rows rely on the same two checks.
             model.setMemberType(item.name, uint16_t(item.fields.at("type").number));
         }},
        {"auditorium",
         "URL",
         0,
         {{"rows", true, std::numeric_limits<uint16_t>::max()},
          {"seats", true, std::numeric_limits<uint16_t>::max()},
          {"label", false, 0},
          {"title", false, 0, true}},
         nullptr,
         nullptr,
         [](zxserver::PlaceModel& model, const SceneItem& item) {
             model.defineAuditorium(item.name, zxserver::PlaceModel::kOpenedRoomSeats,
                                    {uint16_t(item.fields.at("rows").number),
                                     uint16_t(item.fields.at("seats").number), item.fields.at("label").text});
             // The title is set after the auditorium has been defined, and only when the line
             // gives one.
             if (item.fields.count("title"))
                 model.setTitle(item.name, fieldText(item, "title"));
         }},
        {"place",
         "URL",
         0,
         {{"type", true, std::numeric_limits<uint16_t>::max()},
          {"title", false, 0},
          {"seats", true, std::numeric_limits<uint16_t>::max(), true}},
         [](const SceneItem& item) {
             // Only the high byte is compared: 0x801 gives 0x800 and passes, 0x901 gives 0x900 and
             // is refused. The accepted range is 0x800 to 0x8FF, or 2048 to 2303 in decimal.
             return (item.fields.at("type").number & 0xFF00) != 0x800 ? std::string("type= needs a place type (0x8..)")
                                                                      : std::string();
         },
         nullptr,
         [](zxserver::PlaceModel& model, const SceneItem& item) {
             // seats= is optional, so it is looked up with find(); at() would throw when it is
             // absent.
             const auto seats = item.fields.find("seats");
             model.definePlace(item.name,
                               seats == item.fields.end() ? zxserver::PlaceModel::kOpenedRoomSeats : uint16_t(seats->second.number),
                               uint16_t(item.fields.at("type").number), fieldText(item, "title"));
         }},
        {"service",
         "NUMBER",
         std::numeric_limits<uint16_t>::max(),
         {{"place", false, 0, true}, {"question", false, 0, true}},
         [](const SceneItem& item) {
             return item.fields.count("question") && serviceNumber(item) != zxserver::AuditoriumService::kNumber
                        ? std::string("question= is for service 321 alone")
                        : std::string();
         },
         [](zxserver::ServerConfig& config, const SceneItem& item) {
             // Uses the same record id as the apply function below, so the service announced in
             // the hello is the one the model answers for.
             config.services.push_back({serviceRecordId(item), serviceNumber(item), 1, {}});
         },
         [](zxserver::PlaceModel& model, const SceneItem& item) {
             const std::string place = fieldText(item, "place");
             // Every service is added, with an empty place when place= is absent. The numbers
             // compared below are additionally made known to the model by their role.
             model.addService(serviceRecordId(item), place);
             if (serviceNumber(item) == zxserver::GameService::kNumber)
                 model.setGameService(serviceRecordId(item));
             if (serviceNumber(item) == kBuddyListNumber)
                 model.setBuddyListService(serviceRecordId(item));
             if (serviceNumber(item) == kListStoreNumber)
                 model.setListStoreService(serviceRecordId(item));
             if (serviceNumber(item) == kConferenceNumber)
                 model.setConferenceService(serviceRecordId(item));
             // What follows concerns the auditorium service alone, the only one the check above
             // lets carry a question.
             if (serviceNumber(item) != zxserver::AuditoriumService::kNumber)
                 return;
             model.setAuditoriumService(serviceRecordId(item));
             if (item.fields.count("question"))
                 model.setEventQuestion(place, fieldText(item, "question"));
         }},
        // Test accounts only: a scene without them lets every member in.
        {"account",
         "NAME",
         0,
         {{"password", false, 0}},
         nullptr,
         nullptr,
         [](zxserver::PlaceModel& model, const SceneItem& item) {
             // password= must be present but may be empty, since a value of no characters still
             // counts as given.
             model.setAccount(item.name, fieldText(item, "password"));
         }},
    };
    return rules;
}

const KeywordRule* ruleOf(std::string_view keyword)
{
    // The match is exact and minds case: "Place" is not "place".
    for (const KeywordRule& rule : keywordRules())
        if (rule.keyword == keyword)
            return &rule;
    return nullptr;
}

std::optional<uint32_t> sceneNumber(const std::string& text, uint32_t max)
{
    // "0x1F" is read as 31. A bare "0x" is too short for hex and fails as decimal, and so does
    // "0X10". A leading zero means nothing: "010" is ten.
    const bool hex = text.size() > 2 && text.compare(0, 2, "0x") == 0;
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    if (begin == end)
        return std::nullopt;
    uint32_t n = 0;
    auto [at, ec] = std::from_chars(begin, end, n, hex ? 16 : 10);
    // Refuses overflow, anything left after the digits such as the "a" in "12a", and values over
    // the limit. Signs and blanks fail too, as from_chars does not take them for an unsigned
    // number.
    if (ec != std::errc() || at != end || n > max)
        return std::nullopt;
    return n;
}

std::string numberError(const std::string& what, uint32_t max, const std::string& text)
{
    return what + " needs a number from 0 to " + std::to_string(max) + " (decimal or 0x hex), not \"" + text +
           "\"";
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// The words of one line; error says what was wrong.
class LineReader
{
public:
    // Keeps a view and a cursor, not a copy, so the line's text must outlive the reader.
    explicit LineReader(std::string_view line) : m_line(line) {}

    // False at the end of the line or at its comment.
    bool more()
    {
        while (m_at < m_line.size() && blank(m_line[m_at]))
            ++m_at;
        return m_at < m_line.size() && m_line[m_at] != '#';
    }
    // The next bare text up to a blank, '#', '"' or (with stopAtEquals) '='.
    std::string_view bare(bool stopAtEquals)
    {
        // The result is empty when the cursor already stands on a stopping character. That
        // character is not consumed; callers test it with at().
        const size_t from = m_at;
        while (m_at < m_line.size() && !blank(m_line[m_at]) && m_line[m_at] != '#' && m_line[m_at] != '"' &&
               !(stopAtEquals && m_line[m_at] == '='))
            ++m_at;
        return m_line.substr(from, m_at - from);
    }
    bool at(char c) const { return m_at < m_line.size() && m_line[m_at] == c; }
    // Does not check for the end of the line, so call it only after at() has matched.
    void skip() { ++m_at; }
    // A word or a value: quoted or bare, ending at a blank, a comment or the end of the line.
    std::optional<std::string> value(std::string& error)
    {
        std::string text;
        if (at('"')) {
            // Quoted text is taken as it stands, with blanks, '#' and '=' in it. There is no
            // escape, so a value cannot contain a quote.
            const size_t close = m_line.find('"', m_at + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return std::nullopt;
            }
            text = m_line.substr(m_at + 1, close - m_at - 1);
            m_at = close + 1;
        } else {
            // '=' does not end a bare value, so title=a=b gives "a=b".
            text = bare(/*stopAtEquals=*/false);
        }
        // Catches a quote that touches the text just read, as in ab"c or "a""b".
        if (at('"')) {
            error = "a quote inside \"" + text + "\"";
            return std::nullopt;
        }
        return text;
    }
    // The line from the cursor up to the next blank, for messages.
    std::string rest() const
    {
        // Looks ahead without moving the cursor.
        size_t end = m_at;
        while (end < m_line.size() && !blank(m_line[end]))
            ++end;
        return std::string(m_line.substr(m_at, end - m_at));
    }

private:
    std::string_view m_line;
    size_t m_at = 0;
};

std::string readField(LineReader& in, const KeywordRule& rule, SceneItem& item)
{
    // Taken before bare() moves the cursor, so that the message can show the whole piece.
    const std::string from = in.rest();
    const std::string key(in.bare(/*stopAtEquals=*/true));
    // No blank may stand around the '='. In "rows = 5" the key is followed by a blank and is
    // refused; in "rows= 5" the value is empty and fails as a number.
    if (key.empty() || !in.at('='))
        return "expected KEY=VALUE, not \"" + from + "\"";
    in.skip();
    const FieldRule* field = nullptr;
    for (const FieldRule& f : rule.fields)
        if (f.key == key)
            field = &f;
    if (!field)
        return "unknown key \"" + key + "\" for " + std::string(rule.keyword);
    std::string error;
    std::optional<std::string> text = in.value(error);
    if (!text)
        return error;
    // A repeated key is an error, so neither value silently wins over the other.
    if (item.fields.count(key))
        return key + " given twice";
    // The number stays 0 for a text field; read its text instead.
    SceneValue value{*text, 0};
    if (field->number) {
        const std::optional<uint32_t> n = sceneNumber(*text, field->max);
        if (!n)
            return numberError(key, field->max, *text);
        value.number = *n;
    }
    item.fields.emplace(key, std::move(value));
    return {};
}

// One line into items; an error text, empty when it was read.
std::string readLine(std::string_view line, size_t number, std::vector<SceneItem>& items)
{
    if (line.size() > kSceneLineLimit)
        return "longer than " + std::to_string(kSceneLineLimit) + " bytes";
    // The bytes are taken as unsigned so that UTF-8 text, all 0x80 and above, passes; as signed
    // values they would be below 0x20. A carriage return is refused, so lines must end in a bare
    // newline. The test covers comments too.
    for (unsigned char c : line)
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", c);
            return std::string("control character ") + hex;
        }
    LineReader in(line);
    // A line that is empty, blank or only a comment adds no item and is no error.
    if (!in.more())
        return {};
    const std::string keyword(in.bare(/*stopAtEquals=*/false));
    const KeywordRule* rule = ruleOf(keyword);
    // The keyword is empty when the line begins with a quote; the message then shows the text
    // found there.
    if (!rule)
        return "unknown keyword \"" + (keyword.empty() ? in.rest() : keyword) + "\"";
    SceneItem item;
    item.line = number;
    item.keyword = keyword;
    // A name that contains '=' has to be quoted, because bare it is taken for a field: place "a=b"
    // gets past this test, while place a=b reports that place needs URL.
    if (!rule->word.empty()) {
        // A field where the word should be means the word is missing.
        if (!in.more() || (!in.at('"') && in.rest().find('=') != std::string::npos))
            return keyword + " needs " + std::string(rule->word);
        std::string error;
        std::optional<std::string> word = in.value(error);
        if (!word)
            return error;
        if (word->empty())
            return std::string(rule->word) + " is empty";
        // A wordMax of 0 marks a word that is text, such as a member's name.
        if (rule->wordMax != 0 && !sceneNumber(*word, rule->wordMax))
            return numberError(std::string(rule->word), rule->wordMax, *word);
        item.name = *word;
    }
    while (in.more()) {
        const std::string error = readField(in, *rule, item);
        if (!error.empty())
            return error;
    }
    // Checked after all fields are read, so they may come in any order.
    for (const FieldRule& f : rule->fields)
        if (!f.optional && !item.fields.count(std::string(f.key)))
            return keyword + " needs " + std::string(f.key) + "=";
    if (rule->check) {
        // Runs last, because a check may read required fields with at() and the item's name.
        const std::string error = rule->check(item);
        if (!error.empty())
            return error;
    }
    items.push_back(std::move(item));
    return {};
}

} // namespace

SceneRead readScene(std::string_view text)
{
    SceneRead read;
    if (text.size() > kSceneFileLimit) {
        // No single line is to blame, so errorLine is not set here.
        read.error = "larger than " + std::to_string(kSceneFileLimit) + " bytes";
        return read;
    }
    size_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline is still read, and a newline at the very end does not add
        // an empty line: "a\nb" and "a\nb\n" both give two lines.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The count rises for blank and comment lines as well, so it matches what an editor shows
        // and can serve for the record ids.
        read.error = readLine(line, ++number, read.items);
        if (!read.error.empty()) {
            read.errorLine = number;
            // All or nothing: the items of the good lines before the bad one are dropped.
            read.items.clear();
            return read;
        }
    }
    return read;
}

SceneRead loadSceneFile(const std::string& path)
{
    SceneRead read;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        read.error = std::strerror(errno);
        return read;
    }
    // One byte over the limit tells a file that is too large.
    std::string text(kSceneFileLimit + 1, '\0');
    // Cut to the number of bytes actually read. A file of exactly the limit passes, and one byte
    // more makes readScene() refuse it.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    // Kept before fclose(), which may change errno. A directory, for example, can be opened on
    // Linux and fails only when read.
    const int failed = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (failed) {
        read.error = std::strerror(failed);
        return read;
    }
    return readScene(text);
}

void configureScene(const std::vector<SceneItem>& items, zxserver::ServerConfig& config)
{
    // The items must come from readScene(), since the row found is used without a null test. Call
    // this before the TestServer is made, because the server keeps its own copy of the
    // configuration.
    for (const SceneItem& item : items)
        if (const KeywordRule* rule = ruleOf(item.keyword); rule->configure)
            rule->configure(config, item);
}

void applyScene(const std::vector<SceneItem>& items, zxserver::PlaceModel& model)
{
    // Applied in the order of the file. Unlike configure, apply is set in every row, so it is
    // called without a test.
    for (const SceneItem& item : items)
        ruleOf(item.keyword)->apply(model, item);
}

} // namespace zxtest
