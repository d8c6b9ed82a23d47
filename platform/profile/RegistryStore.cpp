/*
 * Holds the registry tree and turns it into text and back. Siblings are kept in vectors sorted
 * without regard to case; lookups, inserts and erases all start from LowerBound, so a broken order
 * would make them miss names. Write() walks the tree parents first, which is the order Read()
 * demands, and Read() hands over its store only when the whole input has passed. Ids live in
 * memory alone, so a store that was read has new ones until adoptIds() copies the old ones by
 * path.
 */
#include "platform/profile/RegistryStore.h"

#include "platform/base/StrCase.h"
#include "platform/profile/FieldReader.h"

#include <algorithm>
#include <atomic>

namespace win::profile {

namespace {

constexpr std::string_view kHeader = "zxreg 1";

// Indexed by the numeric value of Root, so the order must match that enum. The same names stand
// for the roots in the file.
const char* const kRootNames[RegistryStore::kRootCount] = {
    "HKEY_CLASSES_ROOT",
    "HKEY_CURRENT_USER",
    "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",
};

// Gives the first item whose name is not less than the one asked for: the match if there is one,
// else the place to insert. With "Alpha" and "gamma" held, "Beta" gives index 1. Callers must
// still check for the end and compare the name.
template <typename T> auto LowerBound(std::vector<T>& items, std::string_view name)
{
    return std::lower_bound(items.begin(), items.end(), name, [](const T& item, std::string_view n) {
        return CompareNoCase(item.name, n) < 0;
    });
}

template <typename T> auto LowerBound(const std::vector<T>& items, std::string_view name)
{
    return std::lower_bound(items.begin(), items.end(), name, [](const T& item, std::string_view n) {
        return CompareNoCase(item.name, n) < 0;
    });
}

// path works as a stack of names from the root down to key, and its views point into the tree,
// which must not change meanwhile. Each subkey is pushed, written with its subtree and popped, so
// path is unchanged on return.
void WriteKey(std::string& out, const RegistryStore::Key& key, std::vector<std::string_view>& path,
              bool listed)
{
    if (listed) {
        out += "key";
        for (std::string_view component : path) {
            out += ' ';
            AppendQuoted(out, component);
        }
        out += '\n';
        for (const auto& value : key.values) {
            out += "value ";
            AppendQuoted(out, value.name);
            out += ' ';
            out += std::to_string(value.type);
            out += ' ';
            AppendQuoted(out, value.data);
            out += '\n';
        }
    }
    // Subkeys are listed even without values, as an empty key would otherwise vanish on the next
    // read.
    for (const auto& subkey : key.subkeys) {
        path.push_back(subkey.name);
        WriteKey(out, subkey, path, true);
        path.pop_back();
    }
}

// Descends only where both trees have the name; a key found only in newer keeps its fresh id, and
// so does everything below it. For example, "Software" with id 12 takes id 5 from an older
// "software".
void AdoptIds(RegistryStore::Key& newer, const RegistryStore::Key& older)
{
    newer.id = older.id;
    for (auto& subkey : newer.subkeys)
        if (const auto* match = older.findSubkey(subkey.name))
            AdoptIds(subkey, *match);
}

} // namespace

uint64_t RegistryStore::NewId()
{
    // Starts at 1, so it does not begin with 0, the default in Key. Relaxed order is enough, since
    // only the uniqueness of the number matters.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

RegistryStore::RegistryStore()
{
    for (int i = 0; i < kRootCount; ++i) {
        m_roots[i].name = kRootNames[i];
        m_roots[i].id = NewId();
    }
    root(Root::CurrentUser).addSubkey("Software");
    root(Root::ClassesRoot).addSubkey("Software");
}

const char* RegistryStore::RootName(Root which)
{
    return kRootNames[static_cast<int>(which)];
}

bool RegistryStore::IsValidKeyName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxKeyName || name == "." || name == "..")
        return false;
    for (char ch : name) {
        // Where char is signed, a byte from 0x80 up would be negative and be refused as a control
        // character.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '\\')
            return false;
    }
    return true;
}

RegistryStore::Key* RegistryStore::Key::findSubkey(std::string_view name)
{
    auto it = LowerBound(subkeys, name);
    return it != subkeys.end() && EqualsNoCase(it->name, name) ? &*it : nullptr;
}

const RegistryStore::Key* RegistryStore::Key::findSubkey(std::string_view name) const
{
    auto it = LowerBound(subkeys, name);
    return it != subkeys.end() && EqualsNoCase(it->name, name) ? &*it : nullptr;
}

RegistryStore::Key& RegistryStore::Key::addSubkey(std::string_view name, bool* created)
{
    auto it = LowerBound(subkeys, name);
    bool found = it != subkeys.end() && EqualsNoCase(it->name, name);
    if (created)
        *created = !found;
    if (found)
        return *it;
    Key key;
    key.name = std::string(name);
    key.id = NewId();
    return *subkeys.insert(it, std::move(key));
}

bool RegistryStore::Key::eraseSubkey(std::string_view name)
{
    auto it = LowerBound(subkeys, name);
    if (it == subkeys.end() || !EqualsNoCase(it->name, name))
        return false;
    subkeys.erase(it);
    return true;
}

const RegistryStore::Value* RegistryStore::Key::findValue(std::string_view name) const
{
    auto it = LowerBound(values, name);
    return it != values.end() && EqualsNoCase(it->name, name) ? &*it : nullptr;
}

void RegistryStore::Key::setValue(std::string_view name, DWORD type, std::string data)
{
    auto it = LowerBound(values, name);
    if (it != values.end() && EqualsNoCase(it->name, name)) {
        // The value keeps the spelling it was created with, as keys do.
        it->type = type;
        it->data = std::move(data);
        return;
    }
    values.insert(it, Value{std::string(name), type, std::move(data)});
}

bool RegistryStore::Key::eraseValue(std::string_view name)
{
    auto it = LowerBound(values, name);
    if (it == values.end() || !EqualsNoCase(it->name, name))
        return false;
    values.erase(it);
    return true;
}

// An empty path gives the root itself. The pointer lasts until a vector of keys on its path is
// changed.
RegistryStore::Key* RegistryStore::find(Root which, const std::vector<std::string>& path)
{
    Key* key = &root(which);
    for (const std::string& component : path) {
        key = key->findSubkey(component);
        if (!key)
            return nullptr;
    }
    return key;
}

void RegistryStore::adoptIds(const RegistryStore& older)
{
    for (int i = 0; i < kRootCount; ++i)
        AdoptIds(m_roots[i], older.m_roots[i]);
}

std::string RegistryStore::Write() const
{
    std::string out(kHeader);
    out += '\n';
    std::vector<std::string_view> path;
    for (const Key& r : m_roots) {
        path.assign(1, r.name);
        // A root without values needs no line, since Read() has all four roots from the start. A
        // new store thus writes the header and two key lines, one for each "Software".
        WriteKey(out, r, path, !r.values.empty());
    }
    return out;
}

const char* RegistryStore::ErrorName(ReadError error)
{
    switch (error) {
    case ReadError::None:
        return "none";
    case ReadError::TooLarge:
        return "file too large";
    case ReadError::BadHeader:
        return "bad header";
    case ReadError::BadLine:
        return "unknown line";
    case ReadError::BadField:
        return "malformed or oversized field";
    case ReadError::BadName:
        return "bad name";
    case ReadError::TooDeep:
        return "key too deep";
    case ReadError::NoParent:
        return "key before its parent";
    case ReadError::DuplicateKey:
        return "key named twice";
    case ReadError::ValueWithoutKey:
        return "value before any key";
    case ReadError::DuplicateValue:
        return "value named twice";
    }
    return "?";
}

RegistryStore::ReadResult RegistryStore::Read(std::string_view bytes)
{
    ReadResult result;
    auto fail = [&](ReadError error, size_t line) {
        result.store.reset();
        result.error = error;
        result.line = line;
        return std::move(result);
    };
    if (bytes.size() > kMaxFileSize)
        return fail(ReadError::TooLarge, 0);

    RegistryStore store;
    // The starting keys are only there when the file holds them.
    store.root(Root::CurrentUser).subkeys.clear();
    store.root(Root::ClassesRoot).subkeys.clear();

    Key* current = nullptr;
    size_t lineNo = 0;
    bool header = false;
    while (!bytes.empty()) {
        // The last line may lack its LF: find gives npos, substr takes the rest and bytes becomes
        // empty, which ends the loop.
        size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The header must be the very first line; a blank line before it fails too.
        if (!header) {
            if (line != kHeader)
                return fail(ReadError::BadHeader, lineNo);
            header = true;
            continue;
        }
        if (line.empty())
            continue;

        FieldReader fields(line);
        std::string_view kind;
        if (!fields.word(kind))
            return fail(ReadError::BadLine, lineNo);
        if (kind == "key") {
            std::string rootName;
            if (!fields.quoted(rootName, kMaxKeyName))
                return fail(ReadError::BadField, lineNo);
            int r = 0;
            // Root names are matched exactly, unlike the components after them, which findSubkey
            // matches without regard to case.
            while (r < kRootCount && rootName != kRootNames[r])
                ++r;
            if (r == kRootCount)
                return fail(ReadError::BadName, lineNo);
            Key* key = &store.m_roots[r];
            std::string name;
            size_t depth = 0;
            bool made = false;
            while (!fields.atEnd()) {
                // A component after a new one means the parent was not named: with only the root
                // known, "A" "B" makes "A" and fails at "B". The half-built store is dropped with
                // the failure.
                if (made)
                    return fail(ReadError::NoParent, lineNo);
                if (!fields.quoted(name, kMaxKeyName))
                    return fail(ReadError::BadField, lineNo);
                if (!IsValidKeyName(name))
                    return fail(ReadError::BadName, lineNo);
                if (++depth > kMaxDepth)
                    return fail(ReadError::TooDeep, lineNo);
                if (Key* next = key->findSubkey(name)) {
                    key = next;
                    continue;
                }
                // Only the last component may be new: parents come first in the file.
                key = &key->addSubkey(name, nullptr);
                made = true;
            }
            // All components existed, so the key was named before. A line with only a root has
            // depth 0 and may repeat.
            if (!made && depth > 0)
                return fail(ReadError::DuplicateKey, lineNo);
            // Inserting a key can move its siblings in memory, so each key line sets this pointer
            // anew before a value line uses it.
            current = key;
        } else if (kind == "value") {
            if (!current)
                return fail(ReadError::ValueWithoutKey, lineNo);
            std::string name;
            std::string data;
            DWORD type = 0;
            if (!fields.quoted(name, kMaxValueName) || !fields.number(type) ||
                !fields.quoted(data, kMaxValueData) || !fields.atEnd())
                return fail(ReadError::BadField, lineNo);
            if (current->findValue(name))
                return fail(ReadError::DuplicateValue, lineNo);
            current->setValue(name, type, std::move(data));
        } else {
            return fail(ReadError::BadLine, lineNo);
        }
    }
    // Reached without a header only when the input is empty, so the reported line is 0.
    if (!header)
        return fail(ReadError::BadHeader, lineNo);
    result.store = std::move(store);
    return result;
}

} // namespace win::profile
