/*
 * Carries the avatar settings through the page: the constructor copies them into fields, the data
 * exchange moves them between fields and controls, and storing writes the fields back. The two
 * gallery folders are turned to forward slashes on the way in.
 */
#include "client/core/preferences/CPrefAvatarPage.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/preferences/PrefPageLimits.h"
#include "platform/framework/DataExchange.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPrefAvatarPage, CPrefLatePage)

namespace {

enum AvatarPageControl
{
    kAvatarShowOthers = 1094,
    kAvatarGalleryMegaheads = 1209,
    kAvatarViewMegaheads = 1330,
    kAvatarStockGallery = 1102,
    kAvatarPersonalGallery = 1059,
};

// A folder as the member sees it: "/" between its parts, as the files are found (a settings file
// may hold backslashes there).
std::string ShownPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

CPrefAvatarPage::CPrefAvatarPage(CRarozedApp& app) : CPrefLatePage(app, 574)
{
    const CAppSettings& settings = app.GetSettings();
    m_showOthers = settings.ImagesAutoLoad;
    m_galleryMegaheads = settings.BigHeadGallery;
    m_viewMegaheads = settings.ViewBigHeads;
    // The converted path is what the field holds from here on, so a folder read as a\b is stored
    // back as a/b.
    m_stockGallery = ShownPath(settings.Pictures);
    m_personalGallery = ShownPath(settings.PersonPict);
}

void CPrefAvatarPage::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kAvatarShowOthers, m_showOthers);
    win::DDX_Check(pDX, kAvatarGalleryMegaheads, m_galleryMegaheads);
    win::DDX_Check(pDX, kAvatarViewMegaheads, m_viewMegaheads);
    win::DDX_Text(pDX, kAvatarStockGallery, m_stockGallery);
    // Follows the transfer of the same field, so the length tested is that of the text just read.
    win::DDV_MaxChars(pDX, m_stockGallery, kPrefPathChars);
    win::DDX_Text(pDX, kAvatarPersonalGallery, m_personalGallery);
    win::DDV_MaxChars(pDX, m_personalGallery, kPrefPathChars);
}

// Works from the fields, not the controls, so the exchange must have read the controls beforehand.
void CPrefAvatarPage::StoreSettings(CAppSettings& settings)
{
    settings.ImagesAutoLoad = m_showOthers;
    settings.BigHeadGallery = m_galleryMegaheads;
    settings.ViewBigHeads = m_viewMegaheads;
    settings.Pictures = m_stockGallery;
    settings.PersonPict = m_personalGallery;
}
