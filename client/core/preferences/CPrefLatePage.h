#pragma once
// A preference page that is made only when the user first selects its tab (every page but
// General and Emoticons). Its shown flag becomes 1 the first time its window is shown or hidden;
// until then OK stores nothing of it, so the settings of a page never opened keep the record's
// values.

#include "platform/framework/CPropertyPage.h"

#include <cstdint>
#include <string>

class CAppSettings;
class CRarozedApp;

class CPrefLatePage : public win::CPropertyPage
{
    DECLARE_DYNAMIC(CPrefLatePage)

public:
    CPrefLatePage(CRarozedApp& app, win::UINT nIDTemplate);

    // The OK sequence's check: a page that was shown reads its controls; it never stops OK.
    virtual void Check();
    // A page that was shown reads its controls, stores every member in its settings field and
    // saves the settings file.
    void Apply();

protected:
    virtual void StoreSettings(CAppSettings& settings) = 0;
    void OnShowWindow(win::BOOL bShow, win::UINT nStatus) override;
    // The wave file choice: the chosen file goes into member and the edit, and is played once.
    void ChooseWaveFile(std::string& member, int editId);

    CRarozedApp& m_app;
    int32_t m_shown = 0;
};
