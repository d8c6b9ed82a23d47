#pragma once
// A context for a whole window, frame included (null: the screen), released when it goes.

#include "platform/framework/CDC.h"

namespace win {

class CWnd;

class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)

public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};

} // namespace win
