/*
 * Owns one string handle and frees it with the instance that made it.
 */
#include "client/browser/dde/TmblDdeString.h"

TmblDdeString::TmblDdeString(win::DWORD instance, const char* text)
{
    assign(instance, text);
}

TmblDdeString::~TmblDdeString()
{
    free();
}

win::HSZ TmblDdeString::assign(win::DWORD instance, const char* text)
{
    // The old handle goes first, because freeing it needs the old m_instance, which the next line
    // overwrites.
    free();
    m_instance = instance;
    m_handle = text ? win::DdeCreateStringHandle(instance, text, win::CP_WINANSI) : nullptr;
    return m_handle;
}

void TmblDdeString::free()
{
    if (m_handle)
        win::DdeFreeStringHandle(m_instance, m_handle);
    m_handle = nullptr;
}
