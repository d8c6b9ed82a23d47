// Finding resources in a module by type and name, and the platform's handle-based access to
// their bytes.

#include "platform/resources/ModuleRegistry.h"
#include "platform/resources/Resources.h"

namespace win {

namespace {

// An HRSRC points at the module's entry; it is honoured only when it lies in that module's own
// table, so a stray or stale value is refused instead of read.
const res::ResourceBlob::Entry* EntryOf(const res::Module& m, HRSRC resource)
{
    if (!m.blob || resource == nullptr)
        return nullptr;
    const auto& entries = m.blob->entries();
    // The comparison is done on integers because ordering pointers into unrelated objects is not
    // defined. The remainder test also refuses an address inside an entry. An empty table has
    // first equal to end, so nothing passes.
    auto p = reinterpret_cast<uintptr_t>(resource);
    auto first = reinterpret_cast<uintptr_t>(entries.data());
    auto end = reinterpret_cast<uintptr_t>(entries.data() + entries.size());
    if (p < first || p >= end || (p - first) % sizeof(res::ResourceBlob::Entry) != 0)
        return nullptr;
    return reinterpret_cast<const res::ResourceBlob::Entry*>(resource);
}

} // namespace

HRSRC FindResource(HMODULE module, ResourceId name, ResourceId type)
{
    auto m = res::FindModule(module);
    if (!m)
        return nullptr;
    if (!m->blob) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The handle is the entry's own address in the module's table, so it takes no allocation and
    // has meaning only together with this module.
    if (const res::ResourceBlob::Entry* e = m->blob->find(type, name))
        return reinterpret_cast<HRSRC>(const_cast<res::ResourceBlob::Entry*>(e));
    SetLastError(m->blob->hasType(type) ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    auto m = res::FindModule(module);
    if (!m)
        return nullptr;
    const res::ResourceBlob::Entry* e = EntryOf(*m, resource);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The memory handle is simply the address of the bytes, which is why LockResource can return
    // its argument unchanged.
    return reinterpret_cast<HGLOBAL>(const_cast<BYTE*>(e->data.data()));
}

LPVOID LockResource(HGLOBAL data)
{
    return data;
}

// An empty resource also has size 0, but only the failures set the last error.
DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    auto m = res::FindModule(module);
    if (!m)
        return 0;
    const res::ResourceBlob::Entry* e = EntryOf(*m, resource);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return DWORD(e->data.size());
}

BOOL FreeResource(HGLOBAL)
{
    // Nothing was allocated by LoadResource; on this platform FALSE is the success value of this
    // call.
    return FALSE;
}

std::span<const BYTE> FindResourceBytes(HMODULE module, ResourceId name, ResourceId type)
{
    // A missing resource and an empty one both give an empty span. FindBytes sets the last error
    // only for the missing one.
    return res::FindBytes(module, name, type).value_or(std::span<const BYTE>());
}

BOOL EnumResourceNames(HMODULE module, ResourceId type, ENUMRESNAMEPROC proc, LONG_PTR param)
{
    auto m = res::FindModule(module);
    if (!m || proc == nullptr)
        return FALSE;
    if (!m->blob) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return FALSE;
    }
    auto entries = m->blob->ofType(type);
    if (entries.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    // The callback receives a real handle even when the caller passed null for the program.
    HMODULE handle = module ? module : GetModuleHandle(nullptr);
    // A callback that answers false ends the walk early, and the function still returns TRUE.
    for (const auto& e : entries)
        if (!proc(handle, e.type, e.name, param))
            break;
    return TRUE;
}

} // namespace win
