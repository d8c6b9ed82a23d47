/*
 * Runs a modal dialog in which two preview windows share one area and m_selected points to the one
 * on show. Edits to the name go at once to m_tourName and both previews, and a chosen picture
 * stays in the selected preview, until SaveSettings copies them into the settings. OnOK saves and
 * ends the dialog itself, while a double click or a drop comes back from the preview and goes
 * through GuideAndClose, which saves, starts the tour and posts the close.
 */
#include "client/room/toursetup/CTourSetupDlg.h"

#include "client/core/services/IMessageBoxes.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/toursetup/IAvatarGallery.h"
#include "client/room/toursetup/ITourSetupSite.h"
#include "platform/base/Paths.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "resources/ZxStringIds.h"

using namespace win;

namespace {

constexpr UINT kTourSetupDialog = 118;
// CheckRadioButton treats the two size ids as a range from first to last, so they have to stay
// neighbours.
constexpr int kChangePicture = 1004, kTourNameEdit = 1006, kTwoAvatars = 1050, kElevenAvatars = 1051,
              kPreviewFrame = 1117;
constexpr unsigned kSelectBeforeSaving = 182, kCannotChangePicture = 197, kGalleryTitle = 555;
constexpr int kGalleryCellWidth = 150, kGalleryCellHeight = 75;

LPCSTR PreviewAreaClass()
{
    // The static registers the class on the first call only; later dialogs reuse the same name.
    static const LPCSTR name = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, nullptr,
                                                   static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), nullptr);
    return name;
}

} // namespace

// m_openedName is copied from m_tourName, so m_tourName has to stay declared before it in the
// class.
CTourSetupDlg::CTourSetupDlg(ITourSetupSite& site, IMessageBoxes& boxes, IRoomApp& app, CWnd* parent)
    : CDialog(kTourSetupDialog, parent), m_site(site), m_boxes(boxes), m_app(app), m_tourName(site.Settings().TourName),
      m_openedName(m_tourName)
{
    const CAppSettings& settings = site.Settings();
    m_preview2 = std::make_unique<CTourPreviewWnd>(*this, 48, 48, 2, settings.TourPicture2, "Tour for 2");
    m_preview11 =
        std::make_unique<CTourPreviewWnd>(*this, 144, 64, 11, settings.TourPicture11, "Tour for 11");
}

CTourSetupDlg::~CTourSetupDlg() = default;

const MessageMap* CTourSetupDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(),
                                {
                                    MapControl(EN_CHANGE, kTourNameEdit, &CTourSetupDlg::OnTourNameChange),
                                    MapCommand(kChangePicture, &CTourSetupDlg::OnChangePicture),
                                    MapCommand(kTwoAvatars, &CTourSetupDlg::OnTwoAvatars),
                                    MapCommand(kElevenAvatars, &CTourSetupDlg::OnElevenAvatars),
                                });
    return &map;
}

void CTourSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kTourNameEdit, m_tourName);
}

BOOL CTourSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CRect area;
    // The frame's rectangle comes in screen coordinates, but a child window is placed in its
    // parent's client coordinates, hence the conversion before CreateEx.
    GetDlgItem(kPreviewFrame)->GetWindowRect(&area);
    ScreenToClient(&area);
    area.DeflateRect(2, 2);
    m_previewArea.CreateEx(0, PreviewAreaClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left,
                           area.top, area.Width(), area.Height(), m_hWnd, nullptr);
    // Above the group box around it, which would otherwise take the pointer and paint over it.
    ::win::SetWindowPos(m_previewArea.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    m_preview2->CreateCentred(&m_previewArea);
    m_preview11->CreateCentred(&m_previewArea);
    m_preview2->SetTourName(m_tourName);
    m_preview11->SetTourName(m_tourName);
    CenterWindow();

    // Any size above 2 opens as the large tour, which saving then stores as 11.
    const bool large = m_site.Settings().TourCapacity > 2;
    // Select hides only the preview in m_selected, which is still null on first opening, so both
    // are hidden here beforehand.
    m_preview2->SetShown(false);
    m_preview11->SetShown(false);
    Select(large ? m_preview11.get() : m_preview2.get());
    // Checking a button this way sends no click command, so the Select call above has to show the
    // matching preview.
    CheckRadioButton(kTwoAvatars, kElevenAvatars, large ? kElevenAvatars : kTwoAvatars);
    return TRUE;
}

// Null or a foreign pointer is only compared, never used, and leaves m_selected null; SaveSettings
// and OnChangePicture then show a box instead of working.
void CTourSetupDlg::Select(CTourPreviewWnd* preview)
{
    if (m_selected) {
        m_selected->SetShown(false);
        m_selected = nullptr;
    }
    if (preview == m_preview2.get() || preview == m_preview11.get()) {
        preview->SetShown(true);
        m_selected = preview;
    }
    if (m_selected)
        m_selected->Invalidate(TRUE);
}

void CTourSetupDlg::OnTwoAvatars()
{
    Select(m_preview2.get());
}

void CTourSetupDlg::OnElevenAvatars()
{
    Select(m_preview11.get());
}

void CTourSetupDlg::OnTourNameChange()
{
    m_tourName = GetDlgItemText(kTourNameEdit);
    m_preview2->SetTourName(m_tourName);
    m_preview11->SetTourName(m_tourName);
}

void CTourSetupDlg::OnChangePicture()
{
    if (!m_selected) {
        m_boxes.ShowInfoBox(kStrTour, kCannotChangePicture, kStrBlank);
        return;
    }
    CAppSettings& settings = m_site.Settings();
    AvatarGalleryRequest request;
    request.title = AfxLoadString(kGalleryTitle);
    request.folder = settings.Tours;
    request.browse = true;
    request.cellWidth = kGalleryCellWidth;
    request.cellHeight = kGalleryCellHeight;
    IAvatarGallery& gallery = m_site.Gallery();
    if (gallery.DoModal(request) != IDOK)
        return;
    // The path is kept as the gallery gave it, for saving; only the picture file to load gets the
    // resolved form.
    m_selected->SetPicturePath(gallery.GetChosenPath());
    m_selected->SetPictureFile(paths::Resolve(m_selected->GetPicturePath()));
    settings.Tours = gallery.GetChosenFolder();
}

bool CTourSetupDlg::SaveSettings()
{
    if (!m_selected) {
        m_boxes.ShowInfoBox(kStrTour, kSelectBeforeSaving, kStrBlank);
        return false;
    }
    CAppSettings& settings = m_site.Settings();
    settings.TourCapacity = m_selected->GetAvatars();
    // GetTourName may trim the preview's copy or give the default name, whereas m_tourName keeps
    // the raw text that the flag test below compares.
    settings.TourName = m_selected->GetTourName();
    // The flag follows an edited name only now, so that a cancelled dialog leaves it alone, and a
    // name left as it opened keeps it; a name of blanks counts as typed even though the default
    // name is stored for it.
    if (m_tourName != m_openedName)
        settings.tourNameIsDefault = m_tourName.empty() ? 1 : 0;
    settings.TourPicture2 = m_preview2->GetPicturePath();
    settings.TourPicture11 = m_preview11->GetPicturePath();
    m_site.SaveAllSettings();
    return true;
}

void CTourSetupDlg::OnOK()
{
    SaveSettings();
    EndDialog(IDOK);
}

std::string CTourSetupDlg::DefaultTourName()
{
    return m_site.Settings().DefaultTourName();
}

void CTourSetupDlg::GuideAndClose()
{
    SaveSettings();
    m_site.GuideTour();
    // Posted rather than closed directly, because the call comes from a preview's own mouse or
    // drop handling and that window has to outlive it.
    PostMessage(WM_CLOSE);
}

// When no tour can be guided, the dialog closes without saving.
void CTourSetupDlg::OnPreviewDoubleClick()
{
    if (m_site.CanGuideTour())
        GuideAndClose();
    else
        PostMessage(WM_CLOSE);
}

// The preview's own window counts as a drop point; elsewhere the pointer must be over the place's
// view or a child of it, inside the room and not over a member's window.
bool CTourSetupDlg::IsPreviewDropPoint(CTourPreviewWnd& preview, int screenX, int screenY)
{
    if (!m_site.PlaceHasId())
        return false;
    const POINT screen{screenX, screenY};
    CWnd* under = CWnd::WindowFromPoint(screen);
    if (under && under->m_hWnd == preview.m_hWnd)
        return true;
    CWnd* view = m_site.PlaceView();
    if (!under || !view || (under->m_hWnd != view->m_hWnd && !IsChild(view->m_hWnd, under->m_hWnd)))
        return false;
    POINT inView = screen;
    view->ScreenToClient(&inView);
    // PtInRect leaves out the right and bottom edges: in a room from 0 to 100, x = 99 is inside
    // and x = 100 is not.
    if (!CRect(m_site.RoomRect()).PtInRect(inView))
        return false;
    // The permanent lookup makes no temporary wrapper; a window without a CZxWnd object gives null
    // here and does not block the drop.
    auto* occupant = dynamic_cast<CZxWnd*>(CWnd::FromHandlePermanent(under->m_hWnd));
    return !(occupant && occupant->IsMemberWnd());
}

// The own avatar's window takes the drop first, and a refusal there ends it with nothing saved.
// For a member who already owns a tour or game, that drop has been made but no tour starts and the
// dialog stays open.
bool CTourSetupDlg::PerformPreviewDrop(int screenX, int screenY)
{
    CZxWnd* own = m_site.MyselfWnd();
    if (!own || !own->PerformDrop(screenX, screenY))
        return false;
    if (m_site.OwnsTourOrGame())
        return false;
    GuideAndClose();
    return true;
}
