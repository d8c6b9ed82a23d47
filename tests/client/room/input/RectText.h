#pragma once
// A rectangle as "left,top,right,bottom", for the input page's layout tables.

#include "platform/base/WinTypes.h"

#include <string>

namespace inputtest {

inline std::string Text(const win::RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace inputtest
