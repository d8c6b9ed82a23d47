#pragma once
// A record's settings keys as one table that both reads and writes them: each row names the
// section and key, the member it fills, its default and its bounds, so that a key read is a key
// written with the same name and default. Rows are written in table order (a new file lists its
// keys in that order) and read in the same order (a default may follow a key read before it).
//
// The record offers GetInt(section, key, def), GetString(section, key, def), WriteInt(section, key,
// value) and WriteString(section, key, text); a text row may name another reader (one that also
// resolves a path) and, where the file keeps another form, the function that makes it. A record
// that reads and writes its keys in steps (several files, values between them that are no key)
// gives each row its step's group and reads or writes one group at a time.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace win::profile {

template <class Record>
struct SettingsKey
{
    using TextReader = std::string (Record::*)(const char*, const char*, std::string_view) const;
    using TextSaver = std::string (Record::*)(const std::string&) const;

    const char* section;
    const char* name;
    // A number key fills number, a text key text.
    int32_t Record::*number = nullptr;
    std::string Record::*text = nullptr;
    int32_t numberDefault = 0;
    const char* textDefault = "";
    // A number read outside [low, high] takes the nearer bound.
    int32_t low = std::numeric_limits<int32_t>::min();
    int32_t high = std::numeric_limits<int32_t>::max();
    TextReader read = nullptr;
    TextSaver save = nullptr;
    // A default taken from the record (a key read before, the edition) instead of textDefault.
    std::string (*textDefaultOf)(const Record&) = nullptr;
    // Read only when it answers true, else zero or empty; written only when it answers true.
    bool (*readIf)(const Record&) = nullptr;
    bool (*writeIf)(const Record&) = nullptr;
    // A key the record reads and never writes.
    bool readOnly = false;
    int group = 0;
};

template <class Record>
void ReadKeys(Record& record, std::span<const SettingsKey<Record>> keys, int group = 0)
{
    for (const SettingsKey<Record>& key : keys) {
        if (key.group != group)
            continue;
        const bool read = !key.readIf || key.readIf(record);
        if (key.number) {
            int32_t value = read ? record.GetInt(key.section, key.name, key.numberDefault) : 0;
            if (value < key.low)
                value = key.low;
            if (value > key.high)
                value = key.high;
            record.*key.number = value;
        } else if (key.text) {
            const std::string def = key.textDefaultOf ? key.textDefaultOf(record) : std::string(key.textDefault);
            if (!read)
                record.*key.text = std::string();
            else if (key.read)
                record.*key.text = (record.*key.read)(key.section, key.name, def);
            else
                record.*key.text = record.GetString(key.section, key.name, def);
        }
    }
}

template <class Record>
void WriteKeys(Record& record, std::span<const SettingsKey<Record>> keys, int group = 0)
{
    for (const SettingsKey<Record>& key : keys) {
        if (key.group != group || key.readOnly || (key.writeIf && !key.writeIf(record)))
            continue;
        if (key.number)
            record.WriteInt(key.section, key.name, record.*key.number);
        else if (key.text)
            record.WriteString(key.section, key.name,
                               key.save ? (record.*key.save)(record.*key.text) : record.*key.text);
    }
}

} // namespace win::profile
