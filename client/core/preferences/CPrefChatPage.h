#pragma once
// The Chat page of the preference sheet (dialog 577): time stamps, typing balloons, large text,
// enter and leave lines, and how long balloons stay.

#include "client/core/preferences/CPrefLatePage.h"

class CPrefChatPage : public CPrefLatePage
{
    DECLARE_DYNAMIC(CPrefChatPage)

public:
    explicit CPrefChatPage(CRarozedApp& app);

    int32_t m_timeStamps = 0;
    int32_t m_startTalk = 0;
    int32_t m_largeText = 0;
    int32_t m_enterLeave = 0;
    // 0, 1, 2 for Short, Medium, Long; -1 when no button is selected.
    int32_t m_balloonTime = 0;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void StoreSettings(CAppSettings& settings) override;
};
