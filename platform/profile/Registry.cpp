// The registry functions: key handles over the user's registry database.
//
// A handle names its key by root, path and the key's id, so a handle whose key was deleted
// (even if a key of the same name was made again) answers ERROR_KEY_DELETED, and one that was
// closed is refused by the handle table.

#include "platform/profile/Profile.h"

#include "platform/base/HandleTable.h"
#include "platform/profile/ProfileFiles.h"
#include "platform/profile/RegistryDatabase.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace win {

using profile::RegistryDatabase;
using profile::RegistryStore;
using Key = RegistryStore::Key;
using Root = RegistryStore::Root;

namespace {

// Lookup turns a predefined handle into a Root by subtracting this, so Root's enumerators have to
// follow the order of the HKEY_ constants: HKEY_CURRENT_USER, 0x80000001, becomes Root value 1.
constexpr uintptr_t kFirstPredefined = 0x80000000;
constexpr char kStoreFile[] = "registry.txt";

// Holds no pointer into the store: path is walked again from root at each use, so a handle
// survives a reload of the database. For a predefined key path is empty.
struct KeyHandle
{
    Root root = Root::CurrentUser;
    std::vector<std::string> path;
    uint64_t id = 0;
    bool predefined = false;
};

// mutex is held from the lookup of a handle to the end of the work on its key, and covers the
// replacement of database. It is not recursive, so code that holds it must not call a Reg function
// that locks it again.
struct State
{
    std::mutex mutex;
    std::unique_ptr<RegistryDatabase> database;
    HandleTable<KeyHandle> handles;
};

State& TheState()
{
    // Never destroyed: handles may be closed from static destructors of other modules.
    static State* state = new State;
    return *state;
}

bool IsPredefined(uintptr_t value)
{
    return value >= kFirstPredefined && value < kFirstPredefined + RegistryStore::kRootCount;
}

// The database of the current home folder (tests change it between cases).
RegistryDatabase& Database(State& state)
{
    // The caller holds state.mutex. When the path differs, the old database is destroyed, so no
    // Key pointer or store reference may be kept from one call to the next; open handles then
    // resolve against the new store.
    std::string path = profile::HomeFile(kStoreFile);
    if (!state.database || state.database->path() != path)
        state.database = std::make_unique<RegistryDatabase>(path);
    return *state.database;
}

LONG Lookup(State& state, HKEY key, KeyHandle& out)
{
    auto value = reinterpret_cast<uintptr_t>(key);
    if (IsPredefined(value)) {
        out = KeyHandle{static_cast<Root>(value - kFirstPredefined), {}, 0, true};
        return ERROR_SUCCESS;
    }
    std::shared_ptr<KeyHandle> handle = state.handles.find(value);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    // Copied out, so closing the handle on another thread while this call runs does not take the
    // path and id away from it.
    out = *handle;
    return ERROR_SUCCESS;
}

Key* Resolve(RegistryStore& store, const KeyHandle& handle, LONG& error)
{
    Key* key = store.find(handle.root, handle.path);
    // A predefined handle carries 0 from Lookup as a mere placeholder, so its id is not tested.
    // For the others, a missing key and a key at the same path with another id are treated alike.
    if (!key || (!handle.predefined && key->id != handle.id)) {
        error = ERROR_KEY_DELETED;
        return nullptr;
    }
    error = ERROR_SUCCESS;
    return key;
}

// Splits a sub-path at "\"; a trailing "\" is ignored. Empty, "." and ".." components, and
// components the store could not hold, are refused.
LONG SplitPath(LPCSTR subKey, size_t baseDepth, std::vector<std::string>& out)
{
    out.clear();
    std::string_view rest = subKey ? subKey : "";
    // Only one trailing separator goes: "A\B\" gives A and B, and "\" alone names the key itself,
    // but "\A" and "A\\B" contain an empty component and end in ERROR_BADKEY.
    if (!rest.empty() && rest.back() == '\\')
        rest.remove_suffix(1);
    if (rest.empty())
        return ERROR_SUCCESS;
    while (true) {
        size_t sep = rest.find('\\');
        std::string_view component = rest.substr(0, sep);
        if (!RegistryStore::IsValidKeyName(component))
            return ERROR_BADKEY;
        out.emplace_back(component);
        // The depth of the handle's own key counts too, so a path cannot be built up past
        // kMaxDepth by opening it in steps.
        if (baseDepth + out.size() > RegistryStore::kMaxDepth)
            return ERROR_BADKEY;
        if (sep == std::string_view::npos)
            return ERROR_SUCCESS;
        rest.remove_prefix(sep + 1);
    }
}

LONG NewHandle(State& state, KeyHandle handle, PHKEY result)
{
    auto shared = std::make_shared<KeyHandle>(std::move(handle));
    uintptr_t value = state.handles.add(shared);
    // A slot whose generation makes it look like a predefined key is skipped.
    while (value != 0 && IsPredefined(value)) {
        state.handles.remove(value);
        value = state.handles.add(shared);
    }
    if (value == 0)
        return ERROR_OUTOFMEMORY;
    *result = reinterpret_cast<HKEY>(value);
    return ERROR_SUCCESS;
}

bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// Copies data to a caller's buffer with the platform's size rules.
LONG CopyData(const std::string& data, BYTE* buffer, DWORD* size)
{
    if (!size)
        return ERROR_SUCCESS;
    auto needed = static_cast<DWORD>(data.size());
    if (!buffer) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // A short buffer is left untouched and only the size is reported: four stored bytes against a
    // *size of 3 give ERROR_MORE_DATA and *size 4. The terminating NUL of a string is part of the
    // stored bytes and so of the count.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, data.data(), data.size());
    *size = needed;
    return ERROR_SUCCESS;
}

// The key's handle, and the components of the sub-path below it.
LONG LookupBelow(State& state, HKEY key, LPCSTR subKey, KeyHandle& base, std::vector<std::string>& components)
{
    if (LONG error = Lookup(state, key, base))
        return error;
    return SplitPath(subKey, base.path.size(), components);
}

// Opens (or with create, makes) the key at sub-path below key and hands out a new handle.
LONG OpenOrCreate(HKEY key, LPCSTR subKey, PHKEY result, bool create, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    KeyHandle base;
    std::vector<std::string> components;
    if (LONG error = LookupBelow(state, key, subKey, base, components))
        return error;

    KeyHandle opened{base.root, base.path, 0, false};
    bool made = false;
    // Goes down one component at a time and records the stored spelling of each name, not the
    // caller's. With allowCreate, the first missing component and those below it are added;
    // without it, the first miss ends the walk. With no components it stays at the base key, which
    // then gets a further handle.
    auto walk = [&](RegistryStore& store, bool allowCreate) -> LONG {
        LONG error;
        Key* at = Resolve(store, base, error);
        if (!at)
            return error;
        for (const std::string& component : components) {
            Key* next = at->findSubkey(component);
            if (!next) {
                if (!allowCreate)
                    return ERROR_FILE_NOT_FOUND;
                next = &at->addSubkey(component);
                made = true;
            }
            opened.path.push_back(next->name);
            at = next;
        }
        opened.id = at->id;
        return ERROR_SUCCESS;
    };

    RegistryDatabase& database = Database(state);
    LONG error;
    if (create) {
        error = static_cast<LONG>(database.modify([&](RegistryStore& store) {
            // walk appends to opened.path, so path and made are reset here: a repeated run would
            // otherwise add the components to the path twice.
            opened.path = base.path;
            made = false;
            return RegistryDatabase::Change{static_cast<DWORD>(walk(store, true)), made};
        }));
    } else {
        error = walk(database.current(), false);
    }
    if (error)
        return error;
    if (disposition)
        *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return NewHandle(state, std::move(opened), result);
}

// Runs a read of the key named by a handle.
template <typename Fn> LONG ReadKey(HKEY key, Fn&& fn)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    KeyHandle handle;
    if (LONG error = Lookup(state, key, handle))
        return error;
    LONG error;
    Key* found = Resolve(Database(state).current(), handle, error);
    if (!found)
        return error;
    return fn(*found);
}

// Runs a change of the key named by a handle; fn returns the error and whether it changed it.
template <typename Fn> LONG ChangeKey(HKEY key, Fn&& fn)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    KeyHandle handle;
    if (LONG error = Lookup(state, key, handle))
        return error;
    // The key is resolved inside the callback, against the store that modify passes in, because a
    // Key pointer from an earlier look could belong to other contents. A key that is gone reports
    // its error with false, for no change.
    return static_cast<LONG>(Database(state).modify([&](RegistryStore& store) {
        LONG error;
        Key* found = Resolve(store, handle, error);
        if (!found)
            return RegistryDatabase::Change{static_cast<DWORD>(error), false};
        return fn(*found);
    }));
}

} // namespace

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    return OpenOrCreate(key, subKey, result, false, nullptr);
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result)
{
    return OpenOrCreate(key, subKey, result, false, nullptr);
}

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, const void*, PHKEY result,
                    DWORD* disposition)
{
    return OpenOrCreate(key, subKey, result, true, disposition);
}

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result)
{
    return OpenOrCreate(key, subKey, result, true, nullptr);
}

LONG RegCloseKey(HKEY key)
{
    auto value = reinterpret_cast<uintptr_t>(key);
    if (IsPredefined(value))
        return ERROR_SUCCESS;
    return TheState().handles.remove(value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!data && size != 0)
        return ERROR_INVALID_PARAMETER;
    std::string_view name = valueName ? valueName : "";
    if (!RegistryStore::IsValidValueName(name))
        return ERROR_INVALID_PARAMETER;
    std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    // The terminator is added before the size test, so it counts towards the limit. REG_SZ "abc"
    // with size 3 is stored as four bytes, and null data as a single NUL.
    if (IsStringType(type) && (bytes.empty() || bytes.back() != '\0'))
        bytes.push_back('\0');
    if (bytes.size() > RegistryStore::kMaxValueData)
        return ERROR_INVALID_PARAMETER;
    return ChangeKey(key, [&](Key& found) {
        const auto* old = found.findValue(name);
        if (old && old->type == type && old->data == bytes)
            return RegistryDatabase::Change{ERROR_SUCCESS, false};
        found.setValue(name, type, std::move(bytes));
        return RegistryDatabase::Change{ERROR_SUCCESS, true};
    });
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    std::string_view name = valueName ? valueName : "";
    return ReadKey(key, [&](Key& found) -> LONG {
        const auto* value = found.findValue(name);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // Written before the size is looked at, so a caller gets the type along with
        // ERROR_MORE_DATA. With type, data and size all null, the call only tells whether the
        // value exists.
        if (type)
            *type = value->type;
        return CopyData(value->data, data, size);
    });
}

LONG RegDeleteValue(HKEY key, LPCSTR valueName)
{
    std::string_view name = valueName ? valueName : "";
    return ChangeKey(key, [&](Key& found) {
        if (!found.eraseValue(name))
            return RegistryDatabase::Change{ERROR_FILE_NOT_FOUND, false};
        return RegistryDatabase::Change{ERROR_SUCCESS, true};
    });
}

LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD)
{
    if (type != REG_SZ || !data)
        return ERROR_INVALID_PARAMETER;
    std::string text(data, std::strlen(data) + 1);
    if (text.size() > RegistryStore::kMaxValueData)
        return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    // RegCreateKey and ChangeKey each lock the mutex on their own, so they run one after the other
    // and not nested. Should the key be deleted in between, ChangeKey answers ERROR_KEY_DELETED.
    if (LONG error = RegCreateKey(key, subKey, &sub))
        return error;
    LONG error = ChangeKey(sub, [&](Key& found) {
        const auto* old = found.findValue("");
        if (old && old->type == REG_SZ && old->data == text)
            return RegistryDatabase::Change{ERROR_SUCCESS, false};
        found.setValue("", REG_SZ, std::move(text));
        return RegistryDatabase::Change{ERROR_SUCCESS, true};
    });
    RegCloseKey(sub);
    return error;
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR data, LONG* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    // A negative size would turn into a huge DWORD below and make CopyData take the buffer for
    // large enough.
    if (size && *size < 0)
        return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    if (LONG error = RegOpenKey(key, subKey, &sub))
        return error;
    LONG error = ReadKey(sub, [&](Key& found) -> LONG {
        static const std::string kEmpty(1, '\0');
        const auto* value = found.findValue("");
        // Every key reads as having a default value, the empty string until one is set.
        if (value && !IsStringType(value->type))
            return ERROR_INVALID_DATA;
        // CopyData counts in DWORD, so the size goes through a local and back, also on
        // ERROR_MORE_DATA. A key with no default value copies kEmpty, one NUL, and so reports size
        // 1.
        DWORD bytes = size ? static_cast<DWORD>(*size) : 0;
        LONG result =
            CopyData(value ? value->data : kEmpty, reinterpret_cast<BYTE*>(data), size ? &bytes : nullptr);
        if (size)
            *size = static_cast<LONG>(bytes);
        return result;
    });
    RegCloseKey(sub);
    return error;
}

LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size)
{
    DWORD length = size;
    return RegEnumKeyEx(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD*, LPSTR className,
                  DWORD* classSize, FILETIME*)
{
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    return ReadKey(key, [&](Key& found) -> LONG {
        // The index is a position in the present list, not a lasting id: after the subkey at 0 is
        // deleted the next one stands at 0, so a loop that deletes must not step forward.
        if (index >= found.subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        const std::string& subkey = found.subkeys[index].name;
        // The test needs room for the NUL, but the size handed back leaves it out: "abc" needs 4
        // and returns 3. A loop must therefore set *nameSize to the buffer size again before each
        // call. On ERROR_MORE_DATA it stays as it was and does not tell the size needed.
        if (subkey.size() + 1 > *nameSize)
            return ERROR_MORE_DATA;
        std::memcpy(name, subkey.c_str(), subkey.size() + 1);
        *nameSize = static_cast<DWORD>(subkey.size());
        if (classSize) {
            if (className && *classSize > 0)
                className[0] = '\0';
            *classSize = 0;
        }
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR valueName, DWORD* valueNameSize, DWORD*, DWORD* type,
                  BYTE* data, DWORD* dataSize)
{
    if (!valueName || !valueNameSize || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    return ReadKey(key, [&](Key& found) -> LONG {
        if (index >= found.values.size())
            return ERROR_NO_MORE_ITEMS;
        const RegistryStore::Value& value = found.values[index];
        if (value.name.size() + 1 > *valueNameSize)
            return ERROR_MORE_DATA;
        std::memcpy(valueName, value.name.c_str(), value.name.size() + 1);
        *valueNameSize = static_cast<DWORD>(value.name.size());
        if (type)
            *type = value.type;
        // By now the name, its size and the type are written, so ERROR_MORE_DATA from the data
        // leaves them filled in. Before a retry with a larger data buffer, *valueNameSize has to
        // be set to the name buffer's size again.
        return CopyData(value.data, data, dataSize);
    });
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey)
{
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    KeyHandle base;
    std::vector<std::string> components;
    if (LONG error = LookupBelow(state, key, subKey, base, components))
        return error;
    if (components.empty())
        return ERROR_BADKEY;
    return static_cast<LONG>(Database(state).modify([&](RegistryStore& store) {
        using Change = RegistryDatabase::Change;
        LONG error;
        Key* parent = Resolve(store, base, error);
        if (!parent)
            return Change{static_cast<DWORD>(error), false};
        // Stops one short of the end, as the last component is the victim: for "A\B\C" parent ends
        // at B. A missing link makes parent null, which ends the loop and becomes
        // ERROR_FILE_NOT_FOUND.
        for (size_t i = 0; i + 1 < components.size() && parent; ++i)
            parent = parent->findSubkey(components[i]);
        Key* victim = parent ? parent->findSubkey(components.back()) : nullptr;
        if (!victim)
            return Change{ERROR_FILE_NOT_FOUND, false};
        // Only subkeys stand in the way; a key that still has values is deleted with them.
        if (!victim->subkeys.empty())
            return Change{ERROR_ACCESS_DENIED, false};
        parent->eraseSubkey(components.back());
        return Change{ERROR_SUCCESS, true};
    }));
}

LONG RegFlushKey(HKEY key)
{
    // Going through ReadKey gives a closed or deleted key its error before any sync. The whole
    // store is flushed, whichever key was named. ReadKey already holds the mutex, so the callback
    // goes to Database directly.
    return ReadKey(key, [&](Key&) -> LONG { return static_cast<LONG>(Database(TheState()).flush()); });
}

} // namespace win
