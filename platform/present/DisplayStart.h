#pragma once
// The presenter a program starts with: the display's when there is one to show on ($DISPLAY or
// $WAYLAND_DISPLAY set and ZX_HEADLESS not set), else none, and the program runs headless.

#include "platform/present/SdlPresenter.h"

#include <memory>
#include <string>

namespace win::present {

// Null runs headless. A display that is named but does not answer is said on standard error
// (whoever started the program expects a window) and in the trace, as "<program>: cannot open the
// display <name> (<why>); running headless", and the program runs headless as it does without one.
std::unique_ptr<SdlPresenter> StartDisplayPresenter(const std::string& program);

} // namespace win::present
