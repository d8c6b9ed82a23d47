#pragma once
// Import List (202): Load (OK) replaces the current list; Merge and Cancel answer Cancel, Merge
// noting that the member asked for the lists to be combined (the manager then merges).

#include "platform/framework/CDialog.h"

class CImportListDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 202;
    static constexpr int kMerge = 3;

    explicit CImportListDlg(win::CWnd* parent = nullptr) : win::CDialog(kTemplate, parent) {}
    bool Merge() const { return m_merge; }

    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    bool m_merge = false;
};
