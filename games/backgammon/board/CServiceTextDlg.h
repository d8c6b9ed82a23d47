#pragma once
// A text of the game service for the whole table (dialog 204, "Lorvex"): the text in static 203,
// the dialog at screen position (210, 100) at its own size. Modeless, so that later game messages
// are not applied while it is open; it deletes itself when its window goes and tells its hook.

#include "platform/framework/CDialog.h"

#include <functional>
#include <string>

class CServiceTextDlg : public win::CDialog
{
public:
    static constexpr int kDialog = 204;
    static constexpr int kText = 203;
    static constexpr win::POINT kPlace{210, 100};

    // Makes the window showing the text; null when the template is missing (the hook is not
    // called then).
    static CServiceTextDlg* Open(win::CWnd* parent, std::string text, std::function<void()> closed);
    const std::string& Text() const { return m_text; }
    // Closes the dialog as its owner goes or replaces it.
    void Dismiss() { DestroyWindow(); }

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;

private:
    CServiceTextDlg(win::CWnd* parent, std::string text, std::function<void()> closed);

    std::string m_text;
    std::function<void()> m_closed;
};
