#pragma once
// Where pictures loaded from resources come from. By default the resource module
// (platform/resources); a test or a program may put its own source in place.

#include "platform/base/WinTypes.h"
#include "platform/resources/Resources.h"

#include <span>

class IPictureResources
{
public:
    virtual ~IPictureResources() = default;
    // The bytes of the resource, empty when the module has none of that name and type.
    virtual std::span<const win::BYTE> Find(win::HMODULE module, win::ResourceId name,
                                            win::ResourceId type) = 0;
    // The module the application takes its resources from.
    virtual win::HMODULE CurrentModule() = 0;
};

IPictureResources& PictureResources();
// null puts the resource module back.
void SetPictureResources(IPictureResources* source);
