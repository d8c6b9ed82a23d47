#pragma once
// A fresh home folder (ZX_HOME) for one test, so that the registry of a test never touches a
// real home; removed with everything in it afterwards.

#include "testing/support/TempFolder.h"

namespace win::com::testing {

using win::test::TempHome;

} // namespace win::com::testing
