#pragma once
// The ignore list: nicknames in the order of the file "ignore.txt" (one per line, CR LF), new
// ones appended. Names compare with ASCII letters folded and every other byte exact, so UTF-8
// names match only themselves. Every chat line and avatar paint asks Contains, so a folded index
// stands beside the ordered list.
//
// The file is read without opening it for writing (a read-only file still loads) and replaced
// whole through a temporary file; a read-only file is never replaced. Write failures go to the
// trace only. No entry holds CR, LF or NUL: such names are refused and such lines skipped.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CIgnoreList
{
public:
    // path: the absolute path of the file; nothing is read until Load.
    explicit CIgnoreList(std::string path);
    // "ignore.txt" in the suite's home folder, by its absolute path: the process's current
    // folder plays no part.
    static std::string HomeFilePath();

    const std::string& GetPath() const { return m_path; }
    const std::vector<std::string>& GetNames() const { return m_names; }

    bool Contains(std::string_view name) const;

    // Add appends the name and saves unless it is listed already; remove drops the first listed
    // match and saves whether or not there was one. A name holding CR, LF or NUL changes nothing.
    void Update(bool add, std::string_view name);

    // The whole list at once (the dialog's OK); names holding CR, LF or NUL are left out. Saves.
    void Replace(const std::vector<std::string>& names);

    // A missing or unreadable file leaves the list empty.
    void Load();
    // False (and traced) when the file could not be replaced; the old file is then unchanged.
    bool Save() const;

    static bool IsStorable(std::string_view name);
    // The entries of the file's bytes: LF or CR LF ends a line; lines holding NUL or another
    // CR are skipped; a last line without a line break counts when it is not empty.
    static std::vector<std::string> ParseFile(std::string_view bytes);
    static std::string FileBytes(const std::vector<std::string>& names);

private:
    struct FoldedHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    void Append(std::string name);
    void RebuildIndex();

    std::string m_path;
    std::vector<std::string> m_names;
    // Folded name -> how many entries fold to it (the file may list one name twice).
    std::unordered_map<std::string, int, FoldedHash, FoldedEqual> m_index;
};
