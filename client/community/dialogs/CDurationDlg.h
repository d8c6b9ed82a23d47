#pragma once
// A moderator action's duration and comment (116), modal. The list offers 60 and 120 minutes,
// "other" (a number typed into the edit box beside it) and, for an ejection, "forever"; in
// forever-only mode it offers "forever" alone and the caller sends no duration.

#include "platform/framework/CDialog.h"

#include <string>

class CDurationDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 116;
    static constexpr int kCommentEdit = 1179, kDurationList = 1046, kOtherEdit = 1047;
    // The kinds of action.
    static constexpr int kEject = 0, kGag = 1, kBanAvatar = 2;
    // The list's entries by index, and what they stand for.
    static constexpr int kOtherIndex = 2, kForeverIndex = 3;
    static constexpr int kForeverMinutes = 262800;

    CDurationDlg(int kind, bool foreverOnly, win::CWnd* parent);

    int Duration() const { return m_duration; }
    const std::string& Comment() const { return m_comment; }

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnSelectionChange();

    int m_index = 0;
    int m_kind;
    bool m_foreverOnly;
    int m_duration = 60;
    std::string m_comment;
};
