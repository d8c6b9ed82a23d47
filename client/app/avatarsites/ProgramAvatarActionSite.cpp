/*
 * Serves the avatar windows' actions from the row windows, the settings and the transfer manager,
 * each looked up at the call and not kept. A missing row window, picture or manager becomes false,
 * 0, an empty string or no action. FacePictureFile and ClearFacePictureFile share
 * FacePictureSetting, so both accept the same faces.
 */
#include "client/app/avatarsites/ProgramAvatarActionSite.h"

#include "client/app/avatarsites/FacePictureSetting.h"
#include "client/app/calls/ProgramInPlaceTransfer.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/games/GameRegistry.h"
#include "client/core/settings/AppFilePath.h"
#include "client/core/settings/CAppSettings.h"
#include "client/media/inplace/CInPlaceTransfer.h"
#include "client/room/rows/CRowWnd.h"

#include <string>

bool ProgramAvatarActionSite::IsEmptySeatWindow(ZxGroup& row, win::HWND window)
{
    const CRowWnd* wnd = CRowWnd::WindowOf(row);
    return wnd && wnd->IsEmptySeatWindow(window);
}

uint16_t ProgramAvatarActionSite::SeatFromPoint(ZxGroup& row, win::POINT screen)
{
    CRowWnd* wnd = CRowWnd::WindowOf(row);
    // Seat 0 is also the answer for a row without a window.
    return wnd ? wnd->SeatFromPoint(screen) : 0;
}

bool ProgramAvatarActionSite::IsGameRegistered(const std::string& classId)
{
    // The leading :: calls the free function of the registry; without it this method would call
    // itself.
    return ::IsGameRegistered(classId);
}

void ProgramAvatarActionSite::SetSelectedFace(int face)
{
    // The number is stored unchecked; a value outside 1 to 4 simply has no picture setting to go
    // with it.
    m_app.GetSettings().SelFace = face;
}

std::string ProgramAvatarActionSite::FacePictureFile(int face)
{
    const std::string* value = FacePictureSetting(m_app.GetSettings(), face);
    // An unknown face and an unset picture both give an empty string. Without the empty test, an
    // unset picture could come back as the bare GetAppFilePath result.
    if (!value || value->empty())
        return {};
    // The identity section keeps files beside the program as relative names.
    return IsAbsoluteSettingsPath(*value) ? *value : GetAppFilePath() + *value;
}

void ProgramAvatarActionSite::ClearFacePictureFile(int face)
{
    // Empties the setting and leaves the picture file itself alone; FacePictureFile then returns
    // an empty string for this face.
    if (std::string* value = FacePictureSetting(m_app.GetSettings(), face))
        value->clear();
}

bool ProgramAvatarActionSite::SendingFilesEnabled()
{
    return m_app.GetSettings().EnableSendingFiles != 0;
}

bool ProgramAvatarActionSite::IsSendFileOpen()
{
    // Either the transfer object or its manager may be null, and both cases read as no dialog
    // open.
    const CInPlaceTransfer* manager = m_transfers ? m_transfers->Manager() : nullptr;
    return manager && manager->IsSendFileOpen();
}

void ProgramAvatarActionSite::SendFileTo(const std::string& file, uint32_t memberId, const std::string& memberName)
{
    // Without a manager the request is dropped and the caller gets no sign of it. The setting
    // behind SendingFilesEnabled is not consulted here, so a caller asks that separately.
    if (CInPlaceTransfer* manager = m_transfers ? m_transfers->Manager() : nullptr)
        manager->SendFileTo(file, memberId, memberName);
}
