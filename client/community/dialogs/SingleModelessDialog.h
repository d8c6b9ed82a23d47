#pragma once
// The base of a dialog that exists at most once: modeless, reached through one process-wide
// pointer per class that is set while its window is up. The object deletes itself when its
// window is destroyed.

#include "platform/framework/CDialog.h"
#include "platform/user/wm/WinUserWm.h"

template <class Dialog> class SingleModelessDialog : public win::CDialog
{
public:
    // The open one, null when none.
    static Dialog* Open() { return s_open; }
    // Brings the open one to the top.
    static void Raise()
    {
        if (s_open && s_open->m_hWnd)
            win::BringWindowToTop(s_open->m_hWnd);
    }
    // Destroys the open one (at shutdown, and before what it asks goes).
    static void End()
    {
        if (s_open && s_open->m_hWnd)
            s_open->DestroyWindow();
    }

protected:
    ~SingleModelessDialog() override { MarkClosed(); }

    // Makes the window of a new object (Dialog::kTemplate, no parent); false when the template is
    // missing, the object deleted: no window could take it along then.
    static bool MakeWindow(Dialog* dialog)
    {
        if (dialog->Create(Dialog::kTemplate, nullptr))
            return true;
        delete dialog;
        return false;
    }
    // OnInitDialog marks it open; what ends it before its window goes marks it closed.
    void MarkOpen() { s_open = static_cast<Dialog*>(this); }
    void MarkClosed()
    {
        if (static_cast<SingleModelessDialog*>(s_open) == this)
            s_open = nullptr;
    }

    // An override does its own part first and calls this last.
    void PostNcDestroy() override
    {
        MarkClosed();
        win::CDialog::PostNcDestroy();
        delete this;
    }

private:
    static inline Dialog* s_open = nullptr;
};
