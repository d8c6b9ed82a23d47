/*
 * Edits the emoticon settings and keeps the dependent controls in step with the show box. The
 * constructor fills the fields, the exchange links them to the controls, and applying reads the
 * controls once more before it stores and saves. The number is held as text throughout and turned
 * into an integer at the very end.
 */
#include "client/core/preferences/CPrefEmoticonsPage.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/preferences/PrefFileChoice.h"
#include "client/core/settings/DecimalPrefix.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"

using win::CPropertyPage;
IMPLEMENT_DYNAMIC(CPrefEmoticonsPage, CPropertyPage)

namespace {

enum EmoticonsPageControl
{
    kEmoticonsShow = 1223,
    kEmoticonsPerMessage = 1224,
    kEmoticonsSettingsFile = 1221,
    kEmoticonsBrowse = 1222,
};

} // namespace

CPrefEmoticonsPage::CPrefEmoticonsPage(CRarozedApp& app) : win::CPropertyPage(123), m_app(app)
{
    const CAppSettings& settings = app.GetSettings();
    // Shown unsigned, as the transcript reads the number.
    m_perMessageText = std::to_string(uint32_t(settings.MaxEmoticonsPerLine));
    m_settingsFile = settings.EmoticonPath;
    m_showFlag = settings.DisplayEmoticons;
}

void CPrefEmoticonsPage::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kEmoticonsShow, m_showFlag);
    win::DDX_Text(pDX, kEmoticonsPerMessage, m_perMessageText);
    win::DDX_Text(pDX, kEmoticonsSettingsFile, m_settingsFile);
}

void CPrefEmoticonsPage::Apply()
{
    // Refreshes the fields first, so the values stored are those now in the controls.
    UpdateData(TRUE);
    CAppSettings& settings = m_app.GetSettings();
    settings.EmoticonPath = m_settingsFile;
    settings.DisplayEmoticons = m_showFlag;
    const DecimalPrefix number = ReadDecimalPrefix(m_perMessageText);
    // "25" stores 25, while "3000000000" lies past the signed 32-bit range and stores 0.
    settings.MaxEmoticonsPerLine = number.FitsInt32() ? int32_t(number.Signed()) : 0;
    settings.SaveAllSettings(1, 1);
}

void CPrefEmoticonsPage::OnShowWindow(win::BOOL bShow, win::UINT nStatus)
{
    // Enabling is worked out again on each show or hide, which sets the right state before the
    // user has clicked anything.
    win::CPropertyPage::OnShowWindow(bShow, nStatus);
    UpdateEnabling();
}

void CPrefEmoticonsPage::UpdateEnabling()
{
    // Asks the button itself, because the field behind it does not change until the next data
    // exchange and would be out of date right after a click.
    const bool shown = IsDlgButtonChecked(kEmoticonsShow) == win::BST_CHECKED;
    for (int id : {kEmoticonsPerMessage, kEmoticonsSettingsFile, kEmoticonsBrowse})
        if (win::CWnd* control = GetDlgItem(id))
            control->EnableWindow(shown);
}

void CPrefEmoticonsPage::OnBrowseSettingsFile()
{
    ChooseFileIntoEdit(*this, m_hWnd, "Emoticon Files (*.emo) |*.emo| All files (*.*)||", ReadOnlyBox::Hidden,
                       m_settingsFile, kEmoticonsSettingsFile);
}

const win::MessageMap* CPrefEmoticonsPage::GetMessageMap() const
{
    // Built once, on the first call, and chained to the base class's map so that messages not
    // listed here still find their handlers.
    static const win::MessageMap map(
        win::CPropertyPage::GetMessageMap(),
        {
            win::MapControl(win::BN_CLICKED, kEmoticonsShow, &CPrefEmoticonsPage::UpdateEnabling),
            win::MapControl(win::BN_CLICKED, kEmoticonsBrowse, &CPrefEmoticonsPage::OnBrowseSettingsFile),
        });
    return &map;
}
