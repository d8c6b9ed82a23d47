/*
 * Keeps the process-wide table of loaded modules and answers resource, symbol and handle lookups
 * from it. LoadLibrary turns a name into a file beside the executable, and LoadModuleFile opens
 * that file once per real path and counts references, which FreeLibrary gives back. The program's
 * own module is made on first use, and its blob may be registered before or after that. Lookups go
 * through FindModule, which hands out shared ownership of the record.
 */
#include "platform/resources/ModuleRegistry.h"

#include "platform/base/HandleTable.h"
#include "platform/base/Paths.h"
#include "platform/base/StrCase.h"
#include "platform/base/Trace.h"

#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace win {

namespace res {

namespace {

// The symbol through which a shared library hands out its blob (written by tools/rc).
constexpr const char* kBlobSymbol = "ZxResourceBlob";
using BlobFunction = const unsigned char* (*)(size_t* size);

// Loading, freeing and program registration hold the mutex across their whole sequence, so a
// handle and its path entry change together.
struct Registry
{
    // Recursive because dlopen runs a library's initialisers on the calling thread while
    // LoadModuleFile holds the lock; an initialiser that calls back into the registry would
    // otherwise deadlock.
    std::recursive_mutex mutex;
    HandleTable<Module> table;
    // Keyed by the path realpath gives, so different spellings of one file meet in one entry.
    // Modules made from memory have no entry.
    std::map<std::string, uintptr_t> byPath;
    // 0 until ProgramHandle first makes the module.
    uintptr_t program = 0;
    const unsigned char* programBlob = nullptr;
    size_t programBlobSize = 0;
    // 0 stands for the running program. It is atomic because it is read and written without the
    // mutex.
    std::atomic<uintptr_t> current{0};
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // never destroyed: modules outlive static destruction
    return *registry;
}

void Trace(const std::string& text)
{
    if (trace::Enabled())
        trace::Write(text);
}

// A refused blob is traced and comes back as nothing; the caller decides whether that is an error.
// Null data with size 0 is refused as too short.
std::optional<ResourceBlob> OpenBlob(const unsigned char* data, size_t size, const std::string& where)
{
    BlobError error;
    auto blob = ResourceBlob::Parse(std::span<const BYTE>(data, size), &error);
    if (!blob)
        Trace("resources: refused the blob of " + where + ": " + BlobErrorText(error));
    return blob;
}

// Made on first use; registration may come before or after.
uintptr_t ProgramHandle(Registry& r)
{
    std::lock_guard lock(r.mutex);
    if (r.program == 0) {
        auto m = std::make_shared<Module>();
        m->program = true;
        // A null name gives a handle to the program itself, so GetProcAddress can search its
        // symbols.
        m->library = dlopen(nullptr, RTLD_NOW);
        // If nothing is registered yet the blob stays empty, and RegisterProgramResources fills it
        // in later.
        if (r.programBlob)
            m->blob = OpenBlob(r.programBlob, r.programBlobSize, "the program");
        r.program = r.table.add(std::move(m));
    }
    return r.program;
}

HMODULE ToHandle(uintptr_t h)
{
    return reinterpret_cast<HMODULE>(h);
}
uintptr_t FromHandle(HMODULE h)
{
    return reinterpret_cast<uintptr_t>(h);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// "/opt/app/run" gives "/opt/app". A file directly under the root gives "/", since cutting at its
// slash would leave an empty string, which LibraryFileFor takes as no folder.
std::string ExecutableFolder()
{
    const std::string path = paths::ExecutablePath();
    if (path.empty())
        return {};
    size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string LibraryFileFor(const std::string& folder, const char* fileName)
{
    if (fileName == nullptr || folder.empty())
        return {};
    std::string name(fileName);
    // Backslashes become slashes first, so one search for the last slash strips either style of
    // folder: "bin\Foo.dll" is reduced to "Foo.dll".
    for (char& c : name)
        if (c == '\\')
            c = '/';
    name = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..")
        return {};

    std::vector<std::string> candidates;
    if (EndsWithNoCase(name, ".so")) {
        candidates.push_back(name);
    } else {
        // "Foo.dll" and "Foo" both leave the stem "Foo" and so the candidates "libFoo.so" and
        // "Foo.so", in that order. A bare ".dll" leaves an empty stem and names nothing.
        std::string stem = name;
        if (EndsWithNoCase(name, ".dll"))
            stem = name.substr(0, name.size() - 4);
        else if (name.find('.') != std::string::npos)
            return {}; // "x.exe", "x.ocx": not a library this loader serves
        if (stem.empty())
            return {};
        candidates.push_back("lib" + stem + ".so");
        candidates.push_back(stem + ".so");
    }
    // Exact spellings are tried before the folder is scanned, so a file with the right case wins
    // over one that differs in case.
    for (const std::string& c : candidates)
        if (IsRegularFile(folder + "/" + c))
            return folder + "/" + c;
    // The platform's file names ignore case; ours do not, so look for a name that differs only
    // in case.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return {};
    std::string found;
    // The first match in directory order is kept. Later entries are still read, but found is no
    // longer empty, so they cannot replace it.
    while (dirent* e = ::readdir(dir)) {
        for (const std::string& c : candidates)
            if (found.empty() && EqualsNoCase(e->d_name, c) && IsRegularFile(folder + "/" + e->d_name))
                found = folder + "/" + e->d_name;
    }
    ::closedir(dir);
    return found;
}

std::shared_ptr<const Module> FindModule(HMODULE module)
{
    Registry& r = TheRegistry();
    uintptr_t h = module ? FromHandle(module) : ProgramHandle(r);
    // The shared pointer keeps the record alive for the caller even if another thread frees the
    // module meanwhile.
    auto m = r.table.find(h);
    if (!m)
        SetLastError(ERROR_INVALID_HANDLE);
    return m;
}

std::optional<std::span<const BYTE>> FindBytes(HMODULE module, const ResourceId& name, const ResourceId& type)
{
    auto m = FindModule(module);
    if (!m)
        return std::nullopt;
    if (!m->blob) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return std::nullopt;
    }
    if (const ResourceBlob::Entry* e = m->blob->find(type, name))
        return e->data;
    // A second look by type alone tells a missing name from a missing type, so the caller gets the
    // more exact error.
    SetLastError(m->blob->hasType(type) ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return std::nullopt;
}

} // namespace res

namespace detail {

// The first registration wins and later ones answer false. The pointer is kept and the bytes are
// not copied, so they must stay in place as long as the program's resources are used.
bool RegisterProgramResources(const unsigned char* blob, size_t size)
{
    res::Registry& r = res::TheRegistry();
    std::lock_guard lock(r.mutex);
    if (r.programBlob != nullptr)
        return false;
    r.programBlob = blob;
    r.programBlobSize = size;
    if (r.program != 0) {
        // Someone asked for the program module before its blob was registered.
        if (auto m = r.table.find(r.program))
            m->blob = res::OpenBlob(blob, size, "the program");
    }
    return true;
}

HMODULE LoadModuleFromBlob(std::span<const BYTE> blob)
{
    auto m = std::make_shared<res::Module>();
    // The copy comes before the parse because the entries view the bytes they were parsed from.
    // Parsing the caller's span would leave them pointing at memory the module does not own.
    m->ownBytes.assign(blob.begin(), blob.end());
    m->blob = res::ResourceBlob::Parse(m->ownBytes);
    if (!m->blob) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    res::Registry& r = res::TheRegistry();
    std::lock_guard lock(r.mutex);
    uintptr_t h = r.table.add(std::move(m));
    if (h == 0)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return res::ToHandle(h);
}

} // namespace detail

HMODULE LoadModuleFile(const std::string& path)
{
    char real[PATH_MAX];
    // realpath resolves links and relative parts, so a library reached by two routes gets one
    // handle and one reference count.
    if (::realpath(path.c_str(), real) == nullptr || !res::IsRegularFile(real)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    res::Registry& r = res::TheRegistry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.byPath.find(real); it != r.byPath.end()) {
        if (auto m = r.table.find(it->second)) {
            // Loading a known file again returns the same handle, and each such load needs its own
            // FreeLibrary.
            ++m->references;
            return res::ToHandle(it->second);
        }
    }
    void* library = dlopen(real, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        res::Trace(std::string("resources: cannot load ") + real + ": " + (why ? why : "?"));
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    auto m = std::make_shared<res::Module>();
    m->path = real;
    m->library = library;
    // A library without the symbol is a valid module without resources. One that has the symbol
    // but hands out a blob that does not parse fails to load altogether.
    if (auto blobOf = reinterpret_cast<res::BlobFunction>(dlsym(library, res::kBlobSymbol))) {
        size_t size = 0;
        const unsigned char* data = blobOf(&size);
        m->blob = res::OpenBlob(data, data ? size : 0, real);
        if (!m->blob) {
            dlclose(library);
            SetLastError(ERROR_BAD_EXE_FORMAT);
            return nullptr;
        }
    }
    uintptr_t h = r.table.add(m);
    if (h == 0) {
        // The library is closed on each failure after dlopen, since no module record will be there
        // to close it later.
        dlclose(library);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The path is entered only once the handle exists, so byPath never receives a 0 handle.
    r.byPath[real] = h;
    return res::ToHandle(h);
}

HMODULE LoadLibrary(const char* fileName)
{
    std::string file = res::LibraryFileFor(res::ExecutableFolder(), fileName);
    if (file.empty()) {
        res::Trace(std::string("resources: no library for \"") + (fileName ? fileName : "") +
                   "\" beside the executable");
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return LoadModuleFile(file);
}

BOOL FreeLibrary(HMODULE module)
{
    res::Registry& r = res::TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = r.table.find(res::FromHandle(module));
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The program module is never unloaded; freeing it succeeds and changes nothing. Other modules
    // start at one reference, so two loads and one free leave the module in place.
    if (m->program || --m->references > 0)
        return TRUE;
    // The handle and the path entry go before dlclose, all under the lock, so a later load of the
    // same path opens the library afresh instead of finding a closed one.
    r.table.remove(res::FromHandle(module));
    if (!m->path.empty())
        r.byPath.erase(m->path);
    // Threads that still hold the module record keep it; its bytes go with the library.
    if (m->library)
        dlclose(m->library);
    return TRUE;
}

// Finds only what is already loaded and leaves the reference count alone, so the result must not
// be paired with a FreeLibrary. A null name means the program.
HMODULE GetModuleHandle(const char* fileName)
{
    res::Registry& r = res::TheRegistry();
    if (fileName == nullptr)
        return res::ToHandle(res::ProgramHandle(r));
    std::string file = res::LibraryFileFor(res::ExecutableFolder(), fileName);
    char real[PATH_MAX];
    if (!file.empty() && ::realpath(file.c_str(), real) != nullptr) {
        std::lock_guard lock(r.mutex);
        if (auto it = r.byPath.find(real); it != r.byPath.end())
            return res::ToHandle(it->second);
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* procName)
{
    auto m = res::FindModule(module);
    if (!m)
        return nullptr;
    // Exports are by name only: shared objects have no ordinals.
    if (procName == nullptr || IS_INTRESOURCE(procName) || m->library == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(m->library, procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetCurrentResourceModule()
{
    res::Registry& r = res::TheRegistry();
    uintptr_t h = r.current.load();
    return res::ToHandle(h ? h : res::ProgramHandle(r));
}

// Stores the handle without checking it or adding a reference. Null makes GetCurrentResourceModule
// fall back to the program.
void SetCurrentResourceModule(HMODULE module)
{
    res::TheRegistry().current.store(reinterpret_cast<uintptr_t>(module));
}

} // namespace win
