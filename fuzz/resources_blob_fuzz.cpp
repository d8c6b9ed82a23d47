// Loads arbitrary bytes as a module's resource blob: a blob that does not hold together is
// refused, and every resource of one that does is read through every loader that could be asked
// for it, none of which may read out of bounds.

#include "platform/resources/BitmapResource.h"
#include "platform/resources/ResourceBlob.h"
#include "platform/resources/Resources.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

win::BOOL Noop(win::HMODULE, win::ResourceId, win::ResourceId, win::LONG_PTR)
{
    return TRUE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    win::HMODULE m = win::detail::LoadModuleFromBlob(bytes);
    if (!m)
        return 0;
    auto blob = win::res::ResourceBlob::Parse(bytes);
    if (!blob)
        __builtin_trap(); // the module was made from a blob the parser refuses
    for (const auto& e : blob->entries()) {
        win::ResourceId name = e.name;
        win::HRSRC r = win::FindResource(m, e.name, e.type);
        if (!r || win::SizeofResource(m, r) != e.data.size())
            __builtin_trap();
        (void)win::LockResource(win::LoadResource(m, r));
        if (e.type.isNumber() && e.type.number() == 6 && name.number() != 0)
            for (unsigned i = 0; i < 16; ++i) {
                char buffer[16];
                win::LoadString(m, (name.number() - 1u) * 16 + i, buffer, sizeof buffer);
            }
        (void)win::LoadMenuTemplate(m, name);
        (void)win::LoadAcceleratorTable(m, name);
        (void)win::LoadDialogTemplate(m, name);
        (void)win::LoadBitmapBits(m, name);
        (void)win::LoadIconGroup(m, name);
        (void)win::LoadCursorGroup(m, name);
        (void)win::res::IsPackedDib(e.data, true);
    }
    (void)win::LoadVersionInfo(m);
    win::EnumResourceNames(m, win::RT_MENU, Noop, 0);
    win::FreeLibrary(m);
    return 0;
}
