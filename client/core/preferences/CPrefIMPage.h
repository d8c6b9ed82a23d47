#pragma once
// The IMs page of the preference sheet (dialog 576): where instant messages appear, their sound,
// and ignoring them with an away message. The OK sequence's check gives the away message its
// final form: empty while IMs are accepted, string 493 when the user ignores them and left it
// empty.

#include "client/core/preferences/CPrefLatePage.h"

class CPrefIMPage : public CPrefLatePage
{
    DECLARE_DYNAMIC(CPrefIMPage)

public:
    explicit CPrefIMPage(CRarozedApp& app);

    void Check() override;

    int32_t m_showWhenIgnoring = 0;
    int32_t m_inChatPane = 0;
    int32_t m_ignoreAll = 0;
    std::string m_awayMessage;
    std::string m_imSound;
    int32_t m_playSound = 0;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void StoreSettings(CAppSettings& settings) override;
    void OnShowWindow(win::BOOL bShow, win::UINT nStatus) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    // "Show IMs when in Ignore mode" is offered only while "Ignore all IMs" is checked.
    void UpdateEnabling();
    void OnChooseSound();
};
