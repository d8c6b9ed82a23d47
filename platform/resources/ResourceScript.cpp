/*
 * Compiles a resource script, with the scripts it includes, into one resource blob. Each file is
 * split into lines of tokens, and statement hands a line to the method for its keyword; block
 * statements move the shared cursor on to their "end". Errors are collected and compiling goes on,
 * so one run reports many of them, and the blob is made only if the result is still ok at the end.
 * Statements build a whole resource first, then claim its type and name, then add it to the
 * writer. Strings are the exception: they gather across all tables and are written last.
 */
#include "platform/resources/ResourceScript.h"

#include "platform/resources/AcceleratorResource.h"
#include "platform/resources/BitmapResource.h"
#include "platform/resources/DialogResource.h"
#include "platform/resources/IconResource.h"
#include "platform/resources/MenuResource.h"
#include "platform/resources/ResourceBlobWriter.h"
#include "platform/resources/ScriptLexer.h"
#include "platform/resources/ScriptSymbols.h"
#include "platform/resources/StringResource.h"
#include "platform/resources/VersionResource.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

namespace win::res {

namespace {

using Kind = ScriptToken::Kind;
using Tokens = std::vector<ScriptToken>;

// The first script is level 0, so files can be active down to level 15.
constexpr int kMaxIncludeDepth = 16;
constexpr size_t kMaxFileSize = 64u << 20;
constexpr size_t kMaxText = 0xFFFE; // 0xFFFF marks a number where a text may stand
constexpr DWORD kDefaultDialogStyle = 0x80000000 | 0x00800000 | 0x00080000; // popup, border, system menu
// Joins the default style when the dialog has a caption and no style line.
constexpr DWORD kCaptionStyle = 0x00C00000;
constexpr DWORD kControlStyle = 0x40000000 | 0x10000000; // child, visible

// Reads one character per round: the lead byte gives the number of following bytes and the first
// bits, and each following byte adds six. For C3 A9, n is 1 and cp goes from 3 to (3 << 6) | 0x29
// = 0xE9.
bool IsValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and n more must fit; at least n + 1 bytes have to remain.
        if (s.size() - i <= n)
            return false;
        for (size_t k = 1; k <= n; ++k) {
            unsigned char b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // A value that fits a shorter form is refused, so C0 80 does not pass as a zero.
        // Surrogates and values above 0x10FFFF are not characters either.
        bool overlong = (n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Letters, digits and underscores, with no digit in front, so a name can never look like a number.
// The limit of 255 is also the longest name record the blob parser accepts.
bool IsIdentifier(std::string_view s)
{
    if (s.empty() || s.size() > 255)
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly. A path without a slash
// gives an empty string, which leaves the appended name relative to the working directory.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ReadWholeFile(const std::string& path, std::vector<BYTE>& out, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    // The size is found by seeking to the end and is checked before the buffer grows. A stream
    // that cannot seek answers -1 and is reported as unreadable.
    std::streamoff size = in.tellg();
    if (size < 0) {
        why = "cannot be read";
        return false;
    }
    if (size_t(size) > kMaxFileSize) {
        why = "is larger than 64 MB";
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.resize(size_t(size));
    // An empty file skips the read and succeeds with no bytes.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        why = "cannot be read";
        return false;
    }
    return true;
}

// Holds the state of one compilation. Included files run through the same object, so duplicate
// checks, string blocks and image numbers span the whole script.
class Compiler
{
public:
    // Call it once per object: the result is moved out at the end.
    CompileResult run(const std::string& path)
    {
        compileFile(path, nullptr, 0);
        if (m_result.ok()) {
            // Deferred to the end because one block can take strings from several tables and
            // files. Ids 32 and 47, for example, may come from different files and still fill
            // slots 0 and 15 of the same block.
            for (auto& [block, strings] : m_stringBlocks)
                m_writer.add(WORD(6), block, EncodeStringBlock(strings));
            m_result.blob = m_writer.finish();
        }
        return std::move(m_result);
    }

private:
    // Where the compiler is: a file and the index of the current line.
    struct Cursor
    {
        const std::string& file;
        const std::vector<ScriptLine>& lines;
        size_t index = 0;

        const ScriptLine& line() const { return lines[index]; }
        std::string where() const { return file + ":" + std::to_string(lines[index].line); }
    };

    void error(const std::string& where, const std::string& message)
    {
        m_result.errors.push_back(where + ": " + message);
    }
    void error(const Cursor& at, const std::string& message) { error(at.where(), message); }

    void compileFile(const std::string& path, const Cursor* from, int depth)
    {
        std::vector<BYTE> bytes;
        std::string why;
        // Recorded before the read, so inputs also names a script that could not be opened.
        m_result.inputs.push_back(path);
        if (!ReadWholeFile(path, bytes, why)) {
            // An included file is blamed on the line that includes it; the first script has no
            // such line and is blamed on its own path.
            error(from ? from->where() : path, "cannot read script \"" + path + "\": " + why);
            return;
        }
        std::vector<ScriptLexError> lexErrors;
        auto lines =
            LexScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), lexErrors);
        // Lexing errors do not stop the compile; the lines that were produced are still checked.
        for (const auto& e : lexErrors)
            error(path + ":" + std::to_string(e.line), e.message);

        Cursor at{path, lines, 0};
        // A block statement leaves the cursor on its "end" line, and the increment then steps to
        // the next statement.
        for (; at.index < lines.size(); ++at.index)
            statement(at, depth);
    }

    // Relies on each line having at least one token. A number in front gets past the first test
    // and ends as an unknown statement. Keywords match exactly, including case.
    void statement(Cursor& at, int depth)
    {
        const Tokens& t = at.line().tokens;
        const std::string& keyword = t[0].text;
        if (t[0].kind != Kind::Word && t[0].kind != Kind::Number) {
            error(at, "a statement starts with a keyword");
        } else if (keyword == "include") {
            include(at, depth);
        } else if (keyword == "strings") {
            strings(at);
        } else if (keyword == "menu") {
            menu(at);
        } else if (keyword == "accelerators") {
            accelerators(at);
        } else if (keyword == "dialog") {
            dialog(at);
        } else if (keyword == "bitmap") {
            bitmap(at);
        } else if (keyword == "icon" || keyword == "cursor") {
            iconGroup(at, keyword == "cursor");
        } else if (keyword == "data") {
            data(at);
        } else if (keyword == "version") {
            version(at);
        } else if (keyword == "end") {
            error(at, "\"end\" without a block");
        } else {
            error(at, "unknown statement \"" + keyword + "\"");
        }
    }

    // --- tokens -----------------------------------------------------------------------------

    bool isWord(const Tokens& t, size_t i, const char* word) const
    {
        // The kind is compared as well, so a quoted "end" is text and does not close a block. An
        // index past the last token is simply no match.
        return i < t.size() && t[i].kind == Kind::Word && t[i].text == word;
    }

    // Reports its own error and leaves out untouched on failure, so callers can chain these checks
    // with && and just stop.
    bool number(const Cursor& at, const Tokens& t, size_t i, int64_t low, int64_t high, const char* what,
                int64_t& out)
    {
        if (i >= t.size() || t[i].kind != Kind::Number) {
            error(at, std::string("expected ") + what);
            return false;
        }
        if (t[i].number < low || t[i].number > high) {
            error(at, std::string(what) + " " + t[i].text + " is out of range (" + std::to_string(low) +
                          " to " + std::to_string(high) + ")");
            return false;
        }
        out = t[i].number;
        return true;
    }

    bool text(const Cursor& at, const Tokens& t, size_t i, const char* what, std::string& out)
    {
        if (i >= t.size() || t[i].kind != Kind::Text) {
            error(at, std::string("expected ") + what + " in quotes");
            return false;
        }
        // Counted in bytes. The cap keeps 0xFFFF free as the length word that marks a number,
        // which ResourceReader::ref relies on.
        if (t[i].text.size() > kMaxText) {
            error(at, std::string(what) + " is too long");
            return false;
        }
        if (!IsValidUtf8(t[i].text)) {
            error(at, std::string(what) + " is not UTF-8");
            return false;
        }
        out = t[i].text;
        return true;
    }

    // Accepts a number or an unquoted identifier. Zero is out of range because a ResourceKey with
    // number 0 is read as holding a name.
    bool name(const Cursor& at, const Tokens& t, size_t i, ResourceKey& out)
    {
        if (i < t.size() && t[i].kind == Kind::Number) {
            int64_t v;
            if (!number(at, t, i, 1, 0xFFFF, "resource number", v))
                return false;
            out = ResourceKey(WORD(v));
            return true;
        }
        if (i < t.size() && t[i].kind == Kind::Word && IsIdentifier(t[i].text)) {
            out = ResourceKey(t[i].text);
            return true;
        }
        error(at, "expected a resource name or number");
        return false;
    }

    // count is how many tokens the line should have, so t[count] is the first surplus one and the
    // one named in the message.
    bool noMore(const Cursor& at, const Tokens& t, size_t count)
    {
        if (t.size() > count) {
            error(at, "unexpected \"" + t[count].text + "\"");
            return false;
        }
        return true;
    }

    // --- resources and duplicates ------------------------------------------------------------

    static std::string kindName(const ResourceKey& type)
    {
        // A type given by name has number 0 and falls to the default, which prints the name
        // itself.
        switch (type.number) {
        case 1:
            return "cursor image";
        case 2:
            return "bitmap";
        case 3:
            return "icon image";
        case 4:
            return "menu";
        case 5:
            return "dialog";
        case 9:
            return "accelerator table";
        case 12:
            return "cursor";
        case 14:
            return "icon";
        case 16:
            return "version block";
        default:
            return "resource of type " + type.text();
        }
    }

    // Records the resource's first place; false (with an error) when it is there already.
    // where: the line of the statement that defines it.
    bool claim(const std::string& where, const ResourceKey& type, const ResourceKey& name)
    {
        // The line break keeps the two parts apart: type 1 with name 23 and type 12 with name 3
        // would otherwise both read "123".
        std::string key = type.text() + "\n" + name.text();
        // emplace leaves an existing entry alone, so it->second is still the first place when a
        // duplicate is reported.
        auto [it, fresh] = m_defined.emplace(key, where);
        if (!fresh)
            error(where,
                  kindName(type) + " " + name.text() + " is defined twice (first at " + it->second + ")");
        return fresh;
    }
    bool claim(const Cursor& at, const ResourceKey& type, const ResourceKey& name)
    {
        return claim(at.where(), type, name);
    }

    // The writer's answer is not looked at, so the key must be unique already: either claimed
    // beforehand or numbered by the image counters.
    void add(const ResourceKey& type, const ResourceKey& name, std::vector<BYTE> bytes)
    {
        m_writer.add(type, name, std::move(bytes));
    }

    bool readDataFile(const Cursor& at, const std::string& fileName, std::vector<BYTE>& out)
    {
        // A relative name is taken from the folder of the script that mentions it: "art/a.bmp" in
        // "res/app.txt" opens "res/art/a.bmp".
        std::string path = fileName.starts_with("/") ? fileName : FolderOf(at.file) + fileName;
        m_result.inputs.push_back(path);
        std::string why;
        if (!ReadWholeFile(path, out, why)) {
            error(at, "cannot read file \"" + fileName + "\": " + why);
            return false;
        }
        return true;
    }

    // Runs body for each line up to the block's "end"; false when the file ends first.
    template <typename Body> bool block(Cursor& at, const char* what, Body&& body)
    {
        // Taken before the cursor moves, so a missing "end" is reported where the block began and
        // not at the end of the file.
        std::string start = at.where();
        while (++at.index < at.lines.size()) {
            const Tokens& t = at.line().tokens;
            if (isWord(t, 0, "end")) {
                // Extra tokens after "end" are an error, yet the block still counts as closed, so
                // the lines after it are read as statements.
                noMore(at, t, 1);
                return true;
            }
            // The body may open a nested block and move the cursor past it, inner "end" included.
            // t stays valid because the lines themselves do not change.
            body(t);
        }
        // Steps back onto the last line so that the cursor still names a real line. Enclosing
        // blocks then run off the end in turn, and each reports its own start.
        --at.index;
        error(start, std::string(what) + " has no \"end\"");
        return false;
    }

    // --- statements --------------------------------------------------------------------------

    void include(Cursor& at, int depth)
    {
        const Tokens& t = at.line().tokens;
        std::string file;
        if (!text(at, t, 1, "file name", file) || !noMore(at, t, 2))
            return;
        // Also what ends a script that includes itself. At level 14 an include still opens level
        // 15; at level 15 it is refused.
        if (depth + 1 >= kMaxIncludeDepth) {
            error(at, "includes nest too deep");
            return;
        }
        compileFile(file.starts_with("/") ? file : FolderOf(at.file) + file, &at, depth + 1);
    }

    void strings(Cursor& at)
    {
        // The result is ignored on purpose: the block must be read even after a bad first line, or
        // its contents would be taken for statements.
        noMore(at, at.line().tokens, 1);
        block(at, "string table", [&](const Tokens& t) {
            int64_t id;
            std::string s;
            if (!number(at, t, 0, 0, 0xFFFF, "string id", id) || !text(at, t, 1, "string", s) ||
                !noMore(at, t, 2))
                return;
            if (s.empty()) {
                error(at,
                      "string " + std::to_string(id) + " is empty (an empty string reads as a missing one)");
                return;
            }
            // Ids are unique over the whole script, not per table, because all tables feed the
            // same blocks.
            auto [it, fresh] = m_strings.emplace(UINT(id), at.where());
            if (!fresh) {
                error(at, "string " + std::to_string(id) + " is defined twice (first at " + it->second + ")");
                return;
            }
            // The low four bits choose the slot: id 35 goes to slot 35 % 16 = 3 of its block.
            m_stringBlocks[StringBlockOf(UINT(id))][id % 16] = s;
        });
    }

    // Reads the rest of the line from token from on and adds each flag's bit. Flags may come in
    // any order, and repeating one changes nothing.
    bool menuFlags(const Cursor& at, const Tokens& t, size_t from, UINT& flags)
    {
        static const std::pair<const char*, UINT> kFlags[] = {
            {"grayed", MF_GRAYED},       {"disabled", MF_DISABLED},         {"checked", MF_CHECKED},
            {"menubreak", MF_MENUBREAK}, {"menubarbreak", MF_MENUBARBREAK}, {"help", MF_HELP},
        };
        for (size_t i = from; i < t.size(); ++i) {
            bool known = false;
            for (const auto& [word, bit] : kFlags)
                if (isWord(t, i, word)) {
                    flags |= bit;
                    known = true;
                }
            if (!known) {
                error(at, "unknown menu item flag \"" + t[i].text + "\"");
                return false;
            }
        }
        return true;
    }

    // The items of a popup (or of the menu itself) up to their "end".
    bool menuItems(Cursor& at, std::vector<MenuItemTemplate>& items, int depth, const char* what)
    {
        // Each line starts with a fresh item, so no flag or text carries over. Faulty items are
        // left out, and the error they recorded makes menu drop the whole resource.
        return block(at, what, [&](const Tokens& t) {
            MenuItemTemplate item;
            if (isWord(t, 0, "separator")) {
                if (noMore(at, t, 1)) {
                    item.flags = MF_SEPARATOR;
                    items.push_back(item);
                }
            } else if (isWord(t, 0, "item")) {
                int64_t id;
                if (number(at, t, 1, 1, 0xFFFF, "command id", id) && text(at, t, 2, "item text", item.text) &&
                    menuFlags(at, t, 3, item.flags)) {
                    item.id = UINT(id);
                    items.push_back(item);
                }
            } else if (isWord(t, 0, "popup")) {
                // Kept in good instead of returning at once, because the popup's lines must be
                // consumed up to its "end" whatever is wrong with its first line.
                bool good = text(at, t, 1, "popup text", item.text) && menuFlags(at, t, 2, item.flags);
                // Depth 0 is the menu's own list, so levels 0 to 15 are allowed. These are the
                // sixteen levels that the menu decoder accepts, which counts them from 1.
                if (good && depth + 1 >= kMaxMenuDepth) {
                    error(at, "popups nest too deep");
                    good = false;
                }
                // Set by the statement, not by a written flag. The encoder looks at this bit to
                // decide whether a nested item list follows.
                item.flags |= MF_POPUP;
                bool closed = menuItems(at, item.items, depth + 1, "popup");
                if (good && closed)
                    items.push_back(std::move(item));
            } else {
                error(at, "expected \"item\", \"separator\", \"popup\" or \"end\"");
            }
        });
    }

    void menu(Cursor& at)
    {
        const Tokens& t = at.line().tokens;
        ResourceKey id;
        // Saved now, since the cursor will stand on the "end" line by the time the menu is
        // claimed.
        std::string where = at.where();
        bool good = name(at, t, 1, id) && noMore(at, t, 2);
        MenuTemplate m;
        // Comparing the error count before and after the block shows whether any line in it
        // failed, however deeply nested.
        size_t errors = m_result.errors.size();
        bool closed = menuItems(at, m.items, 0, "menu");
        // claim comes last in the chain, so a broken menu does not occupy its name, and a later
        // good one of that name is not called a duplicate.
        if (good && closed && errors == m_result.errors.size() && claim(where, WORD(4), id))
            add(WORD(4), id, EncodeMenu(m));
    }

    // Follows the same pattern as menu: the block is read even after a bad header, and the table
    // is added only if the block brought no new errors.
    void accelerators(Cursor& at)
    {
        const Tokens& t = at.line().tokens;
        ResourceKey id;
        std::string where = at.where();
        bool good = name(at, t, 1, id) && noMore(at, t, 2);
        std::vector<ACCEL> table;
        size_t errors = m_result.errors.size();
        bool closed = block(at, "accelerator table", [&](const Tokens& line) {
            ACCEL a;
            int64_t cmd;
            // The key may be any unquoted token, and its text is what ParseAcceleratorKey
            // interprets.
            if (line[0].kind == Kind::Text || !ParseAcceleratorKey(line[0].text, a.fVirt, a.key)) {
                error(at, "unknown accelerator key \"" + line[0].text + "\"");
                return;
            }
            if (!number(at, line, 1, 1, 0xFFFF, "command id", cmd) || !noMore(at, line, 2))
                return;
            a.cmd = WORD(cmd);
            table.push_back(a);
        });
        if (good && closed && errors == m_result.errors.size() && claim(where, WORD(9), id))
            add(WORD(9), id, EncodeAccelerators(table));
    }

    // "A | B | NOT C | 0x10" from t[i] up to the end or the word "exstyle"; names must belong to
    // one of the groups allowed.
    bool styleExpression(const Cursor& at, const Tokens& t, size_t& i, const std::vector<StyleGroup>& allowed,
                         const std::string& owner, DWORD& set, DWORD& cleared)
    {
        // Both start from zero on each call, so a caller can reuse its variables. A term goes into
        // set, or into cleared after NOT: "0x30 | NOT 0x10" gives set 0x30 and cleared 0x10.
        // Callers remove cleared last, leaving 0x20, so NOT wins wherever it stands in the line.
        set = cleared = 0;
        bool expectTerm = true;
        for (; i < t.size() && !isWord(t, i, "exstyle"); ++i) {
            // Terms and bars must alternate, and expectTerm says which is due. i is left on
            // "exstyle" or past the last token, where the caller goes on.
            if (!expectTerm) {
                if (t[i].kind != Kind::Bar) {
                    error(at, "expected \"|\" between styles, found \"" + t[i].text + "\"");
                    return false;
                }
                expectTerm = true;
                continue;
            }
            bool negate = false;
            if (isWord(t, i, "NOT")) {
                negate = true;
                ++i;
            }
            DWORD value = 0;
            if (i < t.size() && t[i].kind == Kind::Number) {
                // A number is limited to 32 bits but belongs to no group, so it can express styles
                // whose names are not allowed here.
                if (t[i].number < 0 || t[i].number > 0xFFFFFFFFll) {
                    error(at, "style " + t[i].text + " is out of range");
                    return false;
                }
                value = DWORD(t[i].number);
            } else if (i < t.size() && t[i].kind == Kind::Word) {
                const StyleName* s = FindStyle(t[i].text);
                if (!s) {
                    error(at, "unknown style " + t[i].text);
                    return false;
                }
                bool fits = false;
                // Catches a style name meant for another kind of window, whose bits would have a
                // different meaning on this one.
                for (StyleGroup g : allowed)
                    fits = fits || g == s->group;
                if (!fits) {
                    error(at, "style " + t[i].text + " does not belong to " + owner);
                    return false;
                }
                value = s->value;
            } else {
                error(at, "expected a style");
                return false;
            }
            (negate ? cleared : set) |= value;
            expectTerm = false;
        }
        // Still waiting for a term means the expression was empty or ended in a bar.
        if (expectTerm) {
            error(at, "expected a style");
            return false;
        }
        return true;
    }

    // Reads four tokens starting at i. The range is that of a SHORT, so the casts below lose
    // nothing.
    bool coordinates(const Cursor& at, const Tokens& t, size_t i, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy)
    {
        int64_t v[4];
        const char* what[4] = {"x", "y", "width", "height"};
        for (int k = 0; k < 4; ++k)
            if (!number(at, t, i + k, -32768, 32767, what[k], v[k]))
                return false;
        x = SHORT(v[0]);
        y = SHORT(v[1]);
        cx = SHORT(v[2]);
        cy = SHORT(v[3]);
        return true;
    }

    // The tokens are fixed up to the eighth: keyword, id, class, text, then x, y, width and
    // height. An optional style expression and an optional "exstyle" part follow. The control
    // joins the dialog only after the whole line has passed.
    void control(const Cursor& at, const Tokens& t, DialogTemplate& d)
    {
        DialogItemTemplate c;
        int64_t id;
        if (!number(at, t, 1, -1, 0xFFFF, "control id", id))
            return;
        // An id of -1 is stored as 0xFFFF, the same value as 65535.
        c.id = WORD(id);
        if (t.size() < 3 || (t[2].kind != Kind::Word && t[2].kind != Kind::Text) || t[2].text.empty()) {
            error(at, "expected a control class");
            return;
        }
        std::vector<StyleGroup> groups = {StyleGroup::Window};
        // A standard class also admits the style names of its own group. Any other class keeps its
        // name as written and takes only general window styles by name.
        if (auto standard = FindControlClass(t[2].text)) {
            c.className = standard->name;
            groups.push_back(standard->group);
        } else {
            c.className = t[2].text;
        }
        // A number in the place of the text refers to a resource, and the text then stays empty.
        if (t.size() > 3 && t[3].kind == Kind::Number) {
            int64_t textId;
            if (!number(at, t, 3, 1, 0xFFFF, "resource number", textId))
                return;
            c.textId = WORD(textId);
        } else if (!text(at, t, 3, "control text", c.text)) {
            return;
        }
        if (!coordinates(at, t, 4, c.x, c.y, c.cx, c.cy))
            return;
        size_t i = 8;
        DWORD set = 0, cleared = 0;
        std::string owner = "a " + c.className + " control";
        if (i < t.size() && !isWord(t, i, "exstyle") &&
            !styleExpression(at, t, i, groups, owner, set, cleared))
            return;
        // Child and visible are given unless taken away: the style part "NOT 0x10000000" turns
        // 0x50000000 into 0x40000000.
        c.style = (kControlStyle | set) & ~cleared;
        if (isWord(t, i, "exstyle")) {
            ++i;
            if (!styleExpression(at, t, i, {StyleGroup::Extended}, "extended styles", set, cleared))
                return;
            c.exStyle = set & ~cleared;
        }
        // i now stands after everything understood, so a second "exstyle" is reported here as
        // unexpected.
        if (!noMore(at, t, i))
            return;
        d.items.push_back(std::move(c));
    }

    // Collects the properties and controls of one dialog, in any order. What depends on several
    // lines, such as the default style, is settled after the block.
    void dialog(Cursor& at)
    {
        const Tokens& t = at.line().tokens;
        ResourceKey id;
        DialogTemplate d;
        std::string where = at.where();
        bool good = name(at, t, 1, id) && coordinates(at, t, 2, d.x, d.y, d.cx, d.cy) && noMore(at, t, 6);
        size_t errors = m_result.errors.size();
        std::map<std::string, bool> seen;
        bool hasStyle = false, hasFont = false;
        bool closed = block(at, "dialog", [&](const Tokens& line) {
            const std::string& what = line[0].text;
            // Every line but "control" may appear once. Only unquoted words are recorded, and
            // other tokens fall through to the error at the end of the chain.
            if (what != "control" && line[0].kind == Kind::Word && !seen.emplace(what, true).second) {
                error(at, "\"" + what + "\" is given twice");
                return;
            }
            if (isWord(line, 0, "caption")) {
                if (text(at, line, 1, "caption", d.caption))
                    noMore(at, line, 2);
            } else if (isWord(line, 0, "style")) {
                size_t i = 1;
                DWORD set, cleared;
                if (styleExpression(at, line, i, {StyleGroup::Window, StyleGroup::Dialog}, "a dialog", set,
                                    cleared) &&
                    noMore(at, line, i)) {
                    // An explicit style replaces the default style entirely instead of adding to
                    // it.
                    d.style = set & ~cleared;
                    hasStyle = true;
                }
            } else if (isWord(line, 0, "exstyle")) {
                size_t i = 1;
                DWORD set, cleared;
                if (styleExpression(at, line, i, {StyleGroup::Extended}, "extended styles", set, cleared) &&
                    noMore(at, line, i))
                    d.exStyle = set & ~cleared;
            } else if (isWord(line, 0, "font")) {
                int64_t points;
                if (number(at, line, 1, 1, 72, "point size", points) &&
                    text(at, line, 2, "font name", d.faceName) && noMore(at, line, 3)) {
                    d.pointSize = WORD(points);
                    hasFont = true;
                }
            } else if (isWord(line, 0, "class")) {
                if (line.size() < 2 || (line[1].kind != Kind::Text && line[1].kind != Kind::Word) ||
                    line[1].text.empty())
                    error(at, "expected a class name");
                else if (noMore(at, line, 2))
                    d.className = line[1].text;
            } else if (isWord(line, 0, "menu")) {
                ResourceKey m;
                if (name(at, line, 1, m) && noMore(at, line, 2)) {
                    // Just one of the two is filled: a numeric menu leaves the name empty, and a
                    // named one has number 0.
                    d.menuId = m.number;
                    d.menuName = m.number ? std::string() : m.name;
                }
            } else if (isWord(line, 0, "control")) {
                if (d.items.size() == 0xFFFF)
                    error(at, "too many controls");
                else
                    control(at, line, d);
            } else {
                error(at, "expected \"caption\", \"style\", \"exstyle\", \"font\", \"class\", \"menu\", "
                          "\"control\" or "
                          "\"end\"");
            }
        });
        // Decided after the block because the caption may come on any line. Without a caption the
        // default is 0x80880000, with one it is 0x80C80000.
        if (!hasStyle)
            d.style = kDefaultDialogStyle | (d.caption.empty() ? 0 : kCaptionStyle);
        // This bit announces font data in a dialog template, so it follows the font line even when
        // the script gives its own style.
        if (hasFont)
            d.style |= DS_SETFONT;
        if (good && closed && errors == m_result.errors.size() && claim(where, WORD(5), id))
            add(WORD(5), id, EncodeDialog(d));
    }

    // A resource's name at token first and its data file's name after it, the file read.
    bool namedFile(Cursor& at, const Tokens& t, size_t first, ResourceKey& id, std::string& file,
                   std::vector<BYTE>& bytes)
    {
        // The file is read last, so a malformed line opens nothing and adds nothing to the inputs.
        return name(at, t, first, id) && text(at, t, first + 1, "file name", file) && noMore(at, t, first + 2) &&
               readDataFile(at, file, bytes);
    }

    void bitmap(Cursor& at)
    {
        const Tokens& t = at.line().tokens;
        ResourceKey id;
        std::string file;
        std::vector<BYTE> bytes;
        if (!namedFile(at, t, 1, id, file, bytes))
            return;
        std::string why;
        auto dib = PackedDibFromBmpFile(bytes, why);
        if (!dib) {
            error(at, "\"" + file + "\": " + why);
            return;
        }
        // Claimed only after the file has been converted, so a bad bitmap leaves its name free.
        if (claim(at, WORD(2), id))
            add(WORD(2), id, std::move(*dib));
    }

    // Stores each image of the file as a resource of its own and then a group resource that lists
    // them by number. Only the group has a name from the script.
    void iconGroup(Cursor& at, bool cursor)
    {
        const Tokens& t = at.line().tokens;
        ResourceKey id;
        std::string file;
        std::vector<BYTE> bytes;
        if (!namedFile(at, t, 1, id, file, bytes))
            return;
        std::string why;
        auto images = ReadIconFile(bytes, cursor, why);
        if (!images) {
            error(at, "\"" + file + "\": " + why);
            return;
        }
        // A reference, so the numbers used here advance the member and the next group continues
        // after them. Icons and cursors count separately because their images are of different
        // types.
        WORD& next = cursor ? m_nextCursorImage : m_nextIconImage;
        // Checked for the whole file before anything is added. With next at 1, up to 65534 images
        // still pass.
        if (size_t(next) + images->size() > 0xFFFF) {
            error(at, "too many images");
            return;
        }
        if (!claim(at, WORD(cursor ? 12 : 14), id))
            return;
        std::vector<IconGroupEntry> entries;
        for (IconFileImage& image : *images) {
            IconGroupEntry e{image.width, image.height, image.bitCount, next++, DWORD(image.bits.size())};
            std::vector<BYTE> stored;
            if (cursor) {
                // A cursor image begins with its hotspot, two 16-bit values with the low byte
                // first: an x of 300 (0x012C) is stored as 2C 01.
                stored = {BYTE(image.hotX), BYTE(image.hotX >> 8), BYTE(image.hotY), BYTE(image.hotY >> 8)};
            }
            stored.insert(stored.end(), image.bits.begin(), image.bits.end());
            add(WORD(cursor ? 1 : 3), e.imageId, std::move(stored));
            entries.push_back(e);
        }
        add(WORD(cursor ? 12 : 14), id, EncodeIconGroup(cursor, entries));
    }

    void data(Cursor& at)
    {
        const Tokens& t = at.line().tokens;
        ResourceKey type, id;
        std::string file;
        if (t.size() > 1 && t[1].kind == Kind::Number) {
            int64_t v = t[1].number;
            // 10 is the platform's type for raw data. Other numbers below 256 are refused, so this
            // statement cannot produce a type that another statement encodes, or collide with the
            // string blocks and images, which are never claimed.
            if (v != 10 && (v < 256 || v > 0xFFFF)) {
                error(at, "type " + t[1].text +
                              " is a standard kind or out of range (custom types are 256 to 65535)");
                return;
            }
            type = ResourceKey(WORD(v));
        } else if (!name(at, t, 1, type)) {
            return;
        }
        std::vector<BYTE> bytes;
        if (!namedFile(at, t, 2, id, file, bytes))
            return;
        if (claim(at, type, id))
            add(type, id, std::move(bytes));
    }

    // Commas between the four numbers are optional: "1, 2, 3, 4" and "1 2 3 4" read the same. One
    // before the first number or after the last is an error.
    bool versionNumbers(const Cursor& at, const Tokens& t, std::array<WORD, 4>& out)
    {
        size_t i = 1;
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && i < t.size() && t[i].kind == Kind::Comma)
                ++i;
            int64_t v;
            if (!number(at, t, i, 0, 0xFFFF, "version number", v))
                return false;
            out[k] = WORD(v);
            ++i;
        }
        return noMore(at, t, i);
    }

    // Takes no name, because the resource always has number 1. A second version block in the
    // script is therefore reported by claim as a duplicate.
    void version(Cursor& at)
    {
        noMore(at, at.line().tokens, 1);
        std::string where = at.where();
        VersionInfo info;
        size_t errors = m_result.errors.size();
        bool closed = block(at, "version block", [&](const Tokens& t) {
            if (isWord(t, 0, "fileversion")) {
                versionNumbers(at, t, info.fileVersion);
            } else if (isWord(t, 0, "productversion")) {
                versionNumbers(at, t, info.productVersion);
            } else if (isWord(t, 0, "value")) {
                std::string key, value;
                if (text(at, t, 1, "key", key) && text(at, t, 2, "value", value) && noMore(at, t, 3)) {
                    // The key is looked up first so that each one is stored a single time; the
                    // values keep the order of the script.
                    if (info.value(key))
                        error(at, "value \"" + key + "\" is given twice");
                    else
                        info.strings.emplace_back(key, value);
                }
            } else {
                error(at, "expected \"fileversion\", \"productversion\", \"value\" or \"end\"");
            }
        });
        if (closed && errors == m_result.errors.size() && claim(where, WORD(16), WORD(1)))
            add(WORD(16), WORD(1), EncodeVersion(info));
    }

    CompileResult m_result;
    ResourceBlobWriter m_writer;
    std::map<std::string, std::string> m_defined; // resource -> where it was first defined
    // Each string id with the place that first defined it, for the duplicate message.
    std::map<UINT, std::string> m_strings;
    // The texts by block number, each block filled by slot until run encodes them.
    std::map<WORD, StringBlock> m_stringBlocks;
    // Starts at 1, as 0 in a ResourceKey would mean a name.
    WORD m_nextIconImage = 1;
    WORD m_nextCursorImage = 1;
};

} // namespace

// Each call uses a fresh Compiler, so nothing carries over from one script to the next.
CompileResult CompileScript(const std::string& path)
{
    return Compiler().run(path);
}

} // namespace win::res
