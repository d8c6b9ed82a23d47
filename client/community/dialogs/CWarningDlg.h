#pragma once
// The guide's warning (102), modal. In display mode it shows a received warning; in compose mode
// a moderator types one, which goes on the wire and so stops at kMaxTextBytes.

#include "platform/framework/CDialog.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CWarningDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 102;
    static constexpr int kTextEdit = 1108, kTextStatic = 1048;
    static constexpr size_t kMaxTextBytes = 512;

    CWarningDlg(std::string text, bool displayMode, uint32_t memberId, win::CWnd* parent);

    // The text as OK took it from the edit box.
    std::string GetDialogText() const { return m_text; }
    uint32_t MemberId() const { return m_memberId; }

protected:
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnTextChange();

    bool m_displayMode;
    uint32_t m_memberId;
    std::string m_text;
};
