#pragma once
// The browser sample: a window with an address box above the web-browser control. Enter in the
// box loads what it holds; the box shows the page's address and the caption its title.
//
// Arguments: --url=<address> loads it at the start; --size=<w>x<h> the window's size;
// --display shows the window on the display (SDL2); --log=<file> writes each event of the
// control as a line ("layout <x> <y>" first: the control's place inside the window), so a test
// can follow the program.

#include "platform/framework/CWinApp.h"
#include "testing/support/SampleDisplay.h"

#include <memory>
#include <string>

class CBrowserSampleWnd;

class CBrowserSampleApp : public win::CWinApp
{
public:
    CBrowserSampleApp();
    ~CBrowserSampleApp() override;

    win::BOOL InitInstance() override;
    int ExitInstance() override;
    win::BOOL PreTranslateMessage(win::MSG* pMsg) override;

private:
    win::test::SampleDisplay m_display{800, 600};
    std::unique_ptr<CBrowserSampleWnd> m_window;
};
