#pragma once
// The desktop Chromium sees. Chromium hands a link of a scheme it cannot load (the suite's own,
// when a page's script outside the control's reach moves the page there) to the desktop: it asks
// the desktop's settings tool which program handles the scheme and, when that is not itself,
// raises a prompt asking whether to open it there. This Chromium has no window: nobody sees the
// prompt, and until the page leaves the site it holds every click and key meant for the page. So
// Chromium runs with a folder of its own first on its PATH, whose settings tool answers that
// Chromium handles every scheme itself, and Chromium then drops such a link instead.

#include <string>
#include <vector>

namespace win::browser {

// Makes the folder inside the profile folder (made only for this Chromium) and returns it; empty
// when it cannot be written, and Chromium then sees the real desktop.
std::string MakeChromiumDesktop(const std::string& profileFolder);

// The environment given ("NAME=value" each), with the folder first on its PATH.
std::vector<std::string> EnvironmentWithDesktop(const std::vector<std::string>& environment,
                                                const std::string& desktopFolder);

} // namespace win::browser
