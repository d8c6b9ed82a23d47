/*
 * Answers a request for the picture chooser without opening a window: it leaves a trace note,
 * keeps the requested folder for GetChosenFolder and reports a cancel.
 */
#include "client/app/standins/AvatarGalleryStandIn.h"

#include "client/app/standins/NotBuiltYet.h"
#include "platform/controls/Dialogs.h"

win::INT_PTR AvatarGalleryStandIn::DoModal(const AvatarGalleryRequest& request)
{
    NotBuiltYet(Neighbour::GalleryAndDialogs, "DoModal");
    m_folder = request.folder;
    return win::IDCANCEL;
}
