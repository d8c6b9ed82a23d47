/*
 * Keeps two atomic flags for the whole process, one for the state that AfxOleInit and AfxOleTerm
 * switch and one that makes AfxOleInit fail before it touches that state.
 */
#include "platform/framework/AfxOle.h"

#include <atomic>

namespace win {

namespace {
std::atomic<bool> g_oleInitFails{false};
std::atomic<bool> g_oleInitialised{false};
} // namespace

BOOL AfxOleInit()
{
    if (g_oleInitFails.load())
        return FALSE;
    g_oleInitialised = true;
    return TRUE;
}

void AfxEnableControlContainer() {}

void AfxOleTerm(BOOL /*bJustRevoke*/)
{
    g_oleInitialised = false;
}

BOOL AfxOleIsInitialised()
{
    return g_oleInitialised.load() ? TRUE : FALSE;
}

namespace test {
void SetOleInitFails(bool fails)
{
    g_oleInitFails = fails;
}
} // namespace test

} // namespace win
