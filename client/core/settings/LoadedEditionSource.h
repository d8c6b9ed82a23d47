#pragma once
// The edition data of the resource library that start-up loaded: its edition functions found by
// name in the module and its string table. A library that lacks one of the functions answers as
// an edition without that data (empty text, switch off), so a foreign resource library that has
// only resources still starts the client.

#include "client/core/settings/IEditionSource.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class LoadedEditionSource : public IEditionSource
{
public:
    // module: the loaded resource library (no reference is taken); null answers nothing.
    explicit LoadedEditionSource(win::HMODULE module = nullptr) { SetModule(module); }
    void SetModule(win::HMODULE module);

    std::string GetEditionString(unsigned index) override;
    std::string LoadString(unsigned id) override;
    int GetSendFile() override;
    int IsUseAvatarService() override;

private:
    using GetStringFunction = void (*)(uint32_t index, char* buffer);
    using SwitchFunction = int32_t (*)();

    win::HMODULE m_module = nullptr;
    GetStringFunction m_getString = nullptr;
    SwitchFunction m_getSendFile = nullptr;
    SwitchFunction m_isUseAvatarService = nullptr;
};
