#pragma once
// A context for a window's client area (null: the screen), released when it goes.

#include "platform/framework/CDC.h"

namespace win {

class CWnd;

class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)

public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

} // namespace win
