#pragma once
// The tip manager's settings in the client's settings record: "LastTipNew" of section "Tips",
// saved with the other settings, and the core's show-tips flag.

#include "client/community/tips/ITipSettings.h"
#include "client/core/settings/CAppSettings.h"

class AppTipSettings : public ITipSettings
{
public:
    explicit AppTipSettings(CAppSettings& settings) : m_settings(settings) {}

    std::string TipStatesText() const override { return m_settings.LastTipNew; }
    void SetTipStatesText(const std::string& text) override { m_settings.LastTipNew = text; }
    bool ShowTipsFlag() const override { return m_settings.showStartupTip != 0; }
    void SetShowTipsFlag(bool show) override { m_settings.showStartupTip = show ? 1 : 0; }

private:
    CAppSettings& m_settings;
};
