#pragma once
// Find (300), modeless over its parent, which owns the object. Find Next posts kWmFindNext to the
// parent with the match-case flag and a copy of the text; Cancel and the close box post
// kWmFindClosed with 0, 0 and destroy the window.
//
// The text's copy belongs to the receiver of kWmFindNext, which takes it with TakeFindText
// (a message that never arrives leaves it behind): the dialog may be gone by the time the
// message is handled.

#include "platform/framework/CDialog.h"

#include <memory>
#include <string>

class CFindDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 300;
    static constexpr int kTextEdit = 1126, kFindNext = 1127, kMatchCase = 1129;
    static constexpr win::UINT kWmFindNext = 0x504, kWmFindClosed = 0x505;

    CFindDlg() = default;
    ~CFindDlg() override;

    // The window as the parent's child, with the caption given (the template's when empty).
    win::BOOL Make(win::CWnd* parent, const std::string& caption = std::string());

    // The receiver of kWmFindNext takes the text from its lParam.
    static std::unique_ptr<std::string> TakeFindText(win::LPARAM lParam);

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnFindNext();

    int m_matchCase = 0;
    std::string m_text;
};
