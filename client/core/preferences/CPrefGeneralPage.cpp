/*
 * Edits the general settings and guards the number of observers. That number lives twice: as the
 * text in the edit box and as the integer last accepted. Validation is the step that turns one
 * into the other, and it runs both when the user leaves the page and when OK is pressed. Applying
 * stores the accepted integer, so validation has to succeed before it.
 */
#include "client/core/preferences/CPrefGeneralPage.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/preferences/PrefFileChoice.h"
#include "client/core/preferences/PrefPageLimits.h"
#include "client/core/settings/DecimalPrefix.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"
#include "resources/ZxStringIds.h"

#include <algorithm>
#include <cctype>

using win::CPropertyPage;
IMPLEMENT_DYNAMIC(CPrefGeneralPage, CPropertyPage)

namespace {

enum GeneralPageControl
{
    kGeneralAutoLanding = 1095,
    kGeneralSendingFiles = 1183,
    kGeneralAntiPair = 1212,
    kGeneralObservers = 1060,
    kGeneralDefaultServer = 1099,
    kGeneralDefaultPlace = 1100,
    kGeneralCommunityFile = 1101,
    kGeneralBrowseCommunity = 1092,
    kGeneralFavoritesFile = 1132,
    kGeneralBrowseFavorites = 1133,
};

constexpr unsigned kObserversRangeString = 264;
// Both ends are allowed: 1 and 200 pass, 0 and 201 are refused.
constexpr int64_t kFewestObservers = 1, kMostObservers = 200;

// Signs, blanks and points all fail here, so "+5" is refused. An empty text passes, and the range
// test after it has to decide.
bool AllDecimalDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

CPrefGeneralPage::CPrefGeneralPage(CRarozedApp& app) : win::CPropertyPage(124), m_app(app)
{
    const CAppSettings& settings = app.GetSettings();
    m_autoLanding = settings.AutoLanding;
    m_antiPair = settings.AntiPair;
    m_defaultPlace = settings.HomeURL;
    m_defaultServer = settings.HomeServer;
    m_observersNumber = settings.MaxObservers;
    m_observersText = std::to_string(settings.MaxObservers);
    m_sendingFiles = settings.EnableSendingFiles;
    m_favoritesFile = settings.Favorite;
    m_communityFile = settings.ListFile;
}

void CPrefGeneralPage::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kGeneralAutoLanding, m_autoLanding);
    win::DDX_Check(pDX, kGeneralSendingFiles, m_sendingFiles);
    win::DDX_Check(pDX, kGeneralAntiPair, m_antiPair);
    // Exchanged as plain text, so that a bad number reaches the page's own check and its own
    // message.
    win::DDX_Text(pDX, kGeneralObservers, m_observersText);
    win::DDX_Text(pDX, kGeneralDefaultServer, m_defaultServer);
    win::DDX_Text(pDX, kGeneralDefaultPlace, m_defaultPlace);
    win::DDX_Text(pDX, kGeneralCommunityFile, m_communityFile);
    win::DDV_MaxChars(pDX, m_communityFile, kPrefPathChars);
    win::DDX_Text(pDX, kGeneralFavoritesFile, m_favoritesFile);
    win::DDV_MaxChars(pDX, m_favoritesFile, kPrefPathChars);
}

bool CPrefGeneralPage::Validate()
{
    // A failed exchange, such as a path that is too long, ends here without the observers message.
    if (!UpdateData(TRUE))
        return false;
    if (AllDecimalDigits(m_observersText)) {
        // Digits only: the magnitude stops growing just past the 32-bit range, so a long run of
        // digits reads as too many rather than wrapping into the range.
        const int64_t number = ReadDecimalPrefix(m_observersText).magnitude;
        // "0150" gives 150 and is accepted. The integer is replaced on success alone, so after a
        // refusal it still holds the previous good value.
        if (number >= kFewestObservers && number <= kMostObservers) {
            m_observersNumber = int32_t(number);
            return true;
        }
    }
    m_app.ShowMessageBox(kStrPreferences, kObserversRangeString);
    // Puts the user back in the field that was refused.
    if (win::CWnd* edit = GetDlgItem(kGeneralObservers))
        GotoDlgCtrl(edit);
    return false;
}

win::BOOL CPrefGeneralPage::OnKillActive()
{
    // FALSE keeps this page active, so the user cannot move to another tab while the number is out
    // of range.
    if (!Validate())
        return FALSE;
    return win::CPropertyPage::OnKillActive();
}

// The sheet hides the check box by this answer and applying consults it too, which keeps the two
// in agreement.
bool CPrefGeneralPage::OffersSendingFiles() const
{
    return m_app.GetSettings().OffersSendingFiles();
}

void CPrefGeneralPage::Apply()
{
    UpdateData(TRUE);
    CAppSettings& settings = m_app.GetSettings();
    settings.HomeServer = m_defaultServer;
    settings.AntiPair = m_antiPair;
    settings.AutoLanding = m_autoLanding;
    settings.HomeURL = m_defaultPlace;
    // The application holds its own copy of the address, which must change together with the
    // setting.
    m_app.m_homeUrl = m_defaultPlace;
    settings.MaxObservers = m_observersNumber;
    settings.ListFile = m_communityFile;
    settings.Favorite = m_favoritesFile;
    // When sending files is not offered the box is hidden, so 0 is stored whatever the field
    // holds.
    settings.EnableSendingFiles = OffersSendingFiles() ? m_sendingFiles : 0;
    // Saving comes last, once every field of the page has been copied over.
    settings.SaveAllSettings(1, 1);
}

void CPrefGeneralPage::OnBrowseCommunityFile()
{
    ChooseFileIntoEdit(*this, m_hWnd, "Community List Files (*.hst) |*.hst| All files (*.*)||",
                       ReadOnlyBox::Hidden, m_communityFile, kGeneralCommunityFile);
}

void CPrefGeneralPage::OnBrowseFavoritesFile()
{
    // Unlike the community file, this choice passes no owner window and shows the read-only box
    // already checked.
    ChooseFileIntoEdit(*this, nullptr, "Programs (*.txt) |*.txt||", ReadOnlyBox::ShownChecked,
                       m_favoritesFile, kGeneralFavoritesFile);
}

const win::MessageMap* CPrefGeneralPage::GetMessageMap() const
{
    // The qualified call reaches the base class's map; an unqualified one would call this override
    // again.
    static const win::MessageMap map(win::CPropertyPage::GetMessageMap(),
                                     {
                                         win::MapControl(win::BN_CLICKED, kGeneralBrowseCommunity,
                                                         &CPrefGeneralPage::OnBrowseCommunityFile),
                                         win::MapControl(win::BN_CLICKED, kGeneralBrowseFavorites,
                                                         &CPrefGeneralPage::OnBrowseFavoritesFile),
                                     });
    return &map;
}
