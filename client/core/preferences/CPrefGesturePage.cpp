/*
 * Copies three settings into members when the page is constructed, exchanges those members with
 * the dialog controls, and writes them back to the settings when the base class applies the page.
 */
#include "client/core/preferences/CPrefGesturePage.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/preferences/PrefPageLimits.h"
#include "platform/framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CPrefGesturePage, CPrefLatePage)

namespace {

enum GesturePageControl
{
    kGestureShow = 1077,
    kGestureGallery = 1062,
    kGestureTourGallery = 1104,
};

} // namespace

CPrefGesturePage::CPrefGesturePage(CRarozedApp& app) : CPrefLatePage(app, 573)
{
    const CAppSettings& settings = app.GetSettings();
    m_showGestures = settings.GestureSounds;
    m_gestureGallery = settings.GestureDirectory;
    m_tourGallery = settings.Tours;
}

void CPrefGesturePage::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kGestureShow, m_showGestures);
    win::DDX_Text(pDX, kGestureGallery, m_gestureGallery);
    // DDV_MaxChars acts on the control exchanged last, so it has to come directly after the
    // DDX_Text of the same member.
    win::DDV_MaxChars(pDX, m_gestureGallery, kPrefPathChars);
    win::DDX_Text(pDX, kGestureTourGallery, m_tourGallery);
    win::DDV_MaxChars(pDX, m_tourGallery, kPrefPathChars);
}

// Reached through the base class's Apply, which has just refreshed the members from the controls.
void CPrefGesturePage::StoreSettings(CAppSettings& settings)
{
    settings.GestureSounds = m_showGestures;
    settings.GestureDirectory = m_gestureGallery;
    settings.Tours = m_tourGallery;
}
