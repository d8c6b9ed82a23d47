#pragma once
// For fuzz targets that drive windows over the edition's resources: a resource script compiled
// and made the current resource module for the run (the process stops when it does not compile).

#include "platform/resources/ResourceScript.h"
#include "platform/resources/Resources.h"

#include <cstdlib>

inline void UseScriptResources(const char* script)
{
    win::res::CompileResult compiled = win::res::CompileScript(script);
    if (!compiled.ok())
        std::abort();
    win::SetCurrentResourceModule(win::detail::LoadModuleFromBlob(compiled.blob));
}
