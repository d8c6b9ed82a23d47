#pragma once
// A string handle of the DDE library and the instance it was made for. Assigning a new text
// frees the old handle; so does destruction.

#include "lib/tmbl/TmblObject.h"
#include "platform/ipc/Ipc.h"

class TmblDdeString : public TmblObject
{
public:
    TmblDdeString() = default;
    TmblDdeString(win::DWORD instance, const char* text);
    ~TmblDdeString() override;
    TmblDdeString(const TmblDdeString&) = delete;
    TmblDdeString& operator=(const TmblDdeString&) = delete;

    // Null when the library refuses the text (empty or too long).
    win::HSZ assign(win::DWORD instance, const char* text);
    void free();
    win::HSZ handle() const { return m_handle; }

private:
    win::HSZ m_handle = nullptr;
    win::DWORD m_instance = 0;
};
