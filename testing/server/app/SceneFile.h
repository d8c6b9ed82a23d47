#pragma once
// The scene file of zxtestserver (--scene FILE): how the place model is set up before the server
// listens. The grammar, stated here once:
//
//   - One item a line. Blank lines are ignored; "#" outside double quotes starts a comment that
//     runs to the end of the line.
//   - An item is a keyword, then the word its keyword names (NAME below), then fields KEY=VALUE
//     (those in brackets below may be left out), all separated by blanks (spaces or tabs). A word or a VALUE is either bare (no blanks, no
//     '"' and no '#'; a bare NAME holds no '=' either) or a text in double quotes, which may hold
//     blanks, '#' and '=' but no '"'; a closing quote ends the word.
//   - A number is decimal or hexadecimal after "0x" ("274", "0x112"), the whole value.
//   - A line holds at most kSceneLineLimit bytes and no control characters but tabs; the file at
//     most kSceneFileLimit bytes.
//   - An unknown keyword or key, a missing word or field, a field given twice, a bad number or
//     an unterminated quote stops the reading with the line's number.
//
// Keywords:
//   member NAME type=TYPE   a client signing on as NAME gets member type TYPE (at most 0xffff)
//                           in the server's answers (PlaceModel::setMemberType)
//   auditorium URL rows=R seats=S label=TEXT
//                           the place URL is an auditorium of R rows of S seats (each at most
//                           0xffff), row k named TEXT and k, with a stage as large as the room
//                           of a place opened on demand (PlaceModel::defineAuditorium);
//                           [title=TEXT] names it in the places list (PlaceEntry::title)
//   place URL type=TYPE title=TEXT [seats=N]
//                           the place URL of type TYPE (a place type word, 0x800 to 0x8ff; with
//                           0x080 set the places list marks it cool) titled TEXT in the places
//                           list, its room of N seats (else as a place opened on demand)
//                           (PlaceModel::definePlace)
//   service NUMBER [place=URL] [question=TEXT]
//                           the server announces service NUMBER (at most 0xffff) in its hello
//                           and answers it, in every place or only in the place URL; for 321,
//                           the auditorium's service (AuditoriumService.h), question=TEXT is the
//                           event question it sends (reply 22) to every member who enters an
//                           auditorium place it serves (question= for another service is an
//                           error); 328 is the game service (GameService.h), which answers
//                           every table's open with a record id of its own
//
// A new keyword is one row of the table in SceneFile.cpp: its word, its fields, its action.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zxserver {
class PlaceModel;
struct ServerConfig;
}

namespace zxtest {

constexpr size_t kSceneLineLimit = 1024;
constexpr size_t kSceneFileLimit = 1024 * 1024;

struct SceneValue
{
    std::string text;
    uint32_t number = 0; // for a number field
};

// One item as read, its fields checked against its keyword's row.
struct SceneItem
{
    size_t line = 0;
    std::string keyword;
    std::string name;
    std::map<std::string, SceneValue> fields;
};

struct SceneRead
{
    std::vector<SceneItem> items;
    std::string error;    // empty: the whole text was read
    size_t errorLine = 0; // 0: the error is the file's, not a line's
};

SceneRead readScene(std::string_view text);
// The file read and checked; an unreadable or too large file is an error of line 0.
SceneRead loadSceneFile(const std::string& path);
// What the items add to the server's hello (its services), before the server is made.
void configureScene(const std::vector<SceneItem>& items, zxserver::ServerConfig& config);
// Each item's action on the model, in order.
void applyScene(const std::vector<SceneItem>& items, zxserver::PlaceModel& model);

} // namespace zxtest
