#pragma once
// The Avatars page of the preference sheet (dialog 574): whose avatars are shown, the oversized
// avatars, and the two avatar galleries.

#include "client/core/preferences/CPrefLatePage.h"

class CPrefAvatarPage : public CPrefLatePage
{
    DECLARE_DYNAMIC(CPrefAvatarPage)

public:
    explicit CPrefAvatarPage(CRarozedApp& app);

    int32_t m_showOthers = 0;
    int32_t m_galleryMegaheads = 0;
    int32_t m_viewMegaheads = 0;
    std::string m_stockGallery;
    std::string m_personalGallery;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    void StoreSettings(CAppSettings& settings) override;
};
