#pragma once
// A home folder of the test's own (ZX_HOME), so that TMBLDEBUG.INI and other files never come
// from or go to the developer's real one.

#include "testing/support/TempFolder.h"

#include <string>

class TmblTestHome : public win::test::TempHome
{
public:
    TmblTestHome() : win::test::TempHome("tmbl-home") {}

    // Writes TMBLDEBUG.INI with the given body (lines after "[Debug]").
    void writeDebugIni(const std::string& keys) const { write("TMBLDEBUG.INI", "[Debug]\n" + keys); }
    const std::string& dir() const { return path(); }
};
