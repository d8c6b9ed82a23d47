// fakedirectory: stands in for the directory program, which the chat client starts with its
// window title, the resource library's file name, and the mode, x, y, width and height, and
// then drives with WM_COPYDATA records to its window of class "ZXDirectory".
//
//   fakedirectory [ARGS...]
//
// It reports its process id and arguments, publishes its window ("ready") and reports every
// record it receives. It exits with 0 when its window is closed or the client says it ends
// (code 0x600).
//
// Reports: see FakeProgramSupport.h.

#include "testing/fakes/FakeProgramSupport.h"

using namespace win;

namespace {

constexpr const char* kWindowClass = "ZXDirectory";
constexpr ULONG_PTR kClientEnds = 0x600;

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        fakes::ReportCopyData(*cds);
        if (cds->dwData == kClientEnds)
            PostQuitMessage(0);
        return 1;
    }
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    fakes::ReportStart(argc, argv);
    if (!fakes::MakePublishedWindow(kWindowClass, WindowProc))
        return 1;
    fakes::Report("ready");
    return fakes::RunLoop();
}
