#pragma once
// The context of a paint handler: BeginPaint when made, EndPaint when it goes.

#include "platform/framework/CDC.h"
#include "platform/user/wm/WinUserWm.h"

namespace win {

class CWnd;

class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)

public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

} // namespace win
