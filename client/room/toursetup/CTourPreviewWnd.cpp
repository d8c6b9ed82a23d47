/*
 * Shows a tour's picture as a draggable preview in the setup dialog. The picture comes from a file
 * or, failing that, from the shared avatar pictures; drops and double clicks are passed to the
 * dialog, which decides what they do.
 */
#include "client/room/toursetup/CTourPreviewWnd.h"

#include "client/room/occupants/AvatarPictures.h"
#include "client/room/toursetup/CTourSetupDlg.h"
#include "client/room/toursetup/ITourSetupSite.h"
#include "platform/base/Paths.h"

namespace {

constexpr win::WORD kTourOfTwoPicture = 265;
constexpr win::WORD kLargeTourPicture = 264;

} // namespace

CTourPreviewWnd::CTourPreviewWnd(CTourSetupDlg& dialog, int width, int height, int32_t avatars,
                                 const std::string& picturePath, const std::string& tourName)
    : CPictureTextWnd(width, height, dialog.Site().Occupants(), dialog.App()), m_dialog(dialog), m_avatars(avatars),
      m_picturePath(picturePath), m_tourName(tourName)
{
    SetDraggable(true);
}

win::BOOL CTourPreviewWnd::CreateCentred(win::CWnd* area)
{
    win::CRect rect;
    area->GetWindowRect(&rect);
    // An area 200 wide and a picture 80 wide give x = 60. The constructor's size is used, since
    // Create would replace a 0 x 0 size only after this point.
    const int x = (rect.Width() - pictureWidth) / 2;
    const int y = (rect.Height() - pictureHeight) / 2;

    // Declared outside the condition because `shown` may point to it until Create returns.
    CDib fromFile;
    const CDib* shown = nullptr;
    const std::string file = m_picturePath.empty() ? std::string() : win::paths::Resolve(m_picturePath);
    if (!file.empty() && fromFile.LoadFile(file))
        shown = &fromFile;
    else
        shown = AvatarPictures::Shared().Get(m_avatars == 2 ? kTourOfTwoPicture : kLargeTourPicture);
    return Create(area, x, y, shown, true, m_tourName, std::string());
}

void CTourPreviewWnd::SetShown(bool shown)
{
    selected = shown;
    ShowWindow(shown ? win::SW_SHOW : win::SW_HIDE);
    Invalidate(TRUE);
}

std::string CTourPreviewWnd::GetTourName()
{
    const size_t first = m_tourName.find_first_not_of(" \t\r\n\v\f");
    // Trims the stored name itself, at the front only: "  Night " becomes "Night ". A name of
    // nothing but blanks is emptied and the dialog's default is returned.
    m_tourName.erase(0, first == std::string::npos ? m_tourName.size() : first);
    return m_tourName.empty() ? m_dialog.DefaultTourName() : m_tourName;
}

// The name passed to Create still counts in the window's size, but is not drawn.
void CTourPreviewWnd::DrawTexts() {}

std::string CTourPreviewWnd::GetName()
{
    return GetTourName();
}

bool CTourPreviewWnd::IsDropPoint(int screenX, int screenY, int&)
{
    return m_dialog.IsPreviewDropPoint(*this, screenX, screenY);
}

bool CTourPreviewWnd::PerformDrop(int screenX, int screenY)
{
    return m_dialog.PerformPreviewDrop(screenX, screenY);
}

void CTourPreviewWnd::OnLButtonDblClk(win::UINT, win::CPoint)
{
    m_dialog.OnPreviewDoubleClick();
}
