#pragma once
// The Emoticons page of the preference sheet (dialog 123): whether emoticons are shown, the most
// shown in one message, and the emoticon settings file. The number and the file are offered only
// while emoticons are shown.

#include "platform/framework/CPropertyPage.h"

#include <cstdint>
#include <string>

class CRarozedApp;

class CPrefEmoticonsPage : public win::CPropertyPage
{
    DECLARE_DYNAMIC(CPrefEmoticonsPage)

public:
    explicit CPrefEmoticonsPage(CRarozedApp& app);

    // Stores the page in the settings and saves them; a per-message text that is not a number
    // that fits 32 bits stores 0.
    void Apply();

    std::string m_perMessageText;
    std::string m_settingsFile;
    int32_t m_showFlag = 0;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnShowWindow(win::BOOL bShow, win::UINT nStatus) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void UpdateEnabling();
    void OnBrowseSettingsFile();

    CRarozedApp& m_app;
};
