/*
 * Keeps the current source of picture resources behind a pointer, by default an adapter that
 * forwards to the platform's resource functions.
 */
#include "picture/PictureResources.h"

namespace {

class ModuleResources : public IPictureResources
{
public:
    std::span<const win::BYTE> Find(win::HMODULE module, win::ResourceId name, win::ResourceId type) override
    {
        return win::FindResourceBytes(module, name, type);
    }
    win::HMODULE CurrentModule() override { return win::GetCurrentResourceModule(); }
};

ModuleResources g_moduleResources;
IPictureResources* g_source = &g_moduleResources;

} // namespace

IPictureResources& PictureResources()
{
    return *g_source;
}

// Stores only the pointer, so the source must outlive its use here.
void SetPictureResources(IPictureResources* source)
{
    g_source = source ? source : &g_moduleResources;
}
