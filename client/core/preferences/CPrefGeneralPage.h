#pragma once
// The General page of the preference sheet (dialog 124): landing, pairing, file sending, the
// number of observers shown, the default server and place, and the community and favourites
// files. It is the one page that checks what was typed: the number of observers must be 1 to
// 200, both when OK is pressed and when the user leaves the page.

#include "platform/framework/CPropertyPage.h"

#include <cstdint>
#include <string>

class CRarozedApp;

class CPrefGeneralPage : public win::CPropertyPage
{
    DECLARE_DYNAMIC(CPrefGeneralPage)

public:
    explicit CPrefGeneralPage(CRarozedApp& app);

    // Reads the controls and checks the number of observers; on a bad number the user is told
    // (string 264) and the focus is on the number, its text selected.
    bool Validate();
    // Stores the page in the settings and saves them; run by the OK sequence after Validate.
    void Apply();
    // The edition offers sending files; without it the page hides its box and stores 0.
    bool OffersSendingFiles() const;

    win::BOOL OnKillActive() override;

    int32_t m_autoLanding = 0;
    int32_t m_antiPair = 0;
    std::string m_defaultPlace;
    std::string m_defaultServer;
    std::string m_observersText;
    int32_t m_sendingFiles = 0;
    std::string m_communityFile;
    std::string m_favoritesFile;
    int32_t m_observersNumber = 0;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnBrowseCommunityFile();
    void OnBrowseFavoritesFile();

    CRarozedApp& m_app;
};
