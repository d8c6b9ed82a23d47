#pragma once
// The Voice page of the preference sheet (dialog 575): ignoring calls and the ring and connect
// sounds, each chosen with a wave file dialog that plays the file chosen.

#include "client/core/preferences/CPrefLatePage.h"

class CPrefVoicePage : public CPrefLatePage
{
    DECLARE_DYNAMIC(CPrefVoicePage)

public:
    explicit CPrefVoicePage(CRarozedApp& app);

    int32_t m_playRing = 0;
    int32_t m_ignoreCalls = 0;
    std::string m_ringSound;
    int32_t m_playHangup = 0;
    std::string m_hangupSound;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void StoreSettings(CAppSettings& settings) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnChooseRingSound();
    void OnChooseHangupSound();
};
