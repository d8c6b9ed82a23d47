#pragma once
// The Gestures/Tours page of the preference sheet (dialog 573): whether gestures are shown, and
// the gesture and tour vehicle galleries.

#include "client/core/preferences/CPrefLatePage.h"

class CPrefGesturePage : public CPrefLatePage
{
    DECLARE_DYNAMIC(CPrefGesturePage)

public:
    explicit CPrefGesturePage(CRarozedApp& app);

    int32_t m_showGestures = 0;
    std::string m_gestureGallery;
    std::string m_tourGallery;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void StoreSettings(CAppSettings& settings) override;
};
