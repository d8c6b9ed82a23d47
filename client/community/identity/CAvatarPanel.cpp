/*
 * Shows the current face and lets the user replace it through the gallery passed in. A choice
 * updates the face set, the path and the changed flag together and asks for a repaint; the owner
 * of the panel reads them afterwards, as nothing is stored in the settings here. The picture drawn
 * comes from the server's bytes if there are some, else from the face file.
 */
#include "client/community/identity/CAvatarPanel.h"

#include "client/core/app/CRarozedApp.h"
#include "client/room/toursetup/IAvatarGallery.h"
#include "picture/CDib.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/gdi/WinGdi.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"

#include <utility>

CAvatarPanel::CAvatarPanel(IAvatarGallery& gallery, Setup setup) : m_gallery(gallery), m_setup(std::move(setup)) {}

bool CAvatarPanel::Make(win::CWnd* sheet)
{
    if (!Create(kTemplate, sheet))
        return false;
    ShowWindow(win::SW_SHOW);
    return true;
}

win::BOOL CAvatarPanel::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    win::CheckDlgButton(m_hWnd, kStock, win::BST_CHECKED);
    if (m_setup.avatarService)
        for (int id : {kChange, kStock, kPersonal})
            if (win::CWnd* button = GetDlgItem(id))
                button->EnableWindow(FALSE);
    return TRUE;
}

// Enter inside the panel confirms nothing; the sheet's OK does.
void CAvatarPanel::OnOK() {}

void CAvatarPanel::OnCancel()
{
    // Cancelling here closes the whole sheet. The message is posted, so this handler has returned
    // before the close is handled.
    if (win::CWnd* sheet = GetParent())
        sheet->PostMessage(win::WM_CLOSE);
}

const win::MessageMap* CAvatarPanel::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kChange, &CAvatarPanel::OnChange),
                                     });
    return &map;
}

void CAvatarPanel::OnChange()
{
    const bool stock = win::IsDlgButtonChecked(m_hWnd, kStock) == win::BST_CHECKED;
    AvatarGalleryRequest request;
    request.title = CRarozedApp::LoadString(stock ? kStockTitle : kPersonalTitle);
    request.folder = stock ? m_setup.stockFolder : m_setup.personalFolder;
    request.browse = !stock;
    // Big cells are for the personal library alone: 150 by 150 with the setting on, else 48 by 64
    // as for stock.
    const bool big = !stock && m_setup.bigHeadGallery;
    request.cellWidth = big ? 150 : 48;
    request.cellHeight = big ? 150 : 64;
    if (m_gallery.DoModal(request) != win::IDOK)
        return;
    const std::string chosen = m_gallery.GetChosenPath();
    if (stock) {
        m_faces = StockFaceSet(chosen, m_setup.personalFolder);
    } else {
        // A personal picture comes without moods, so those paths stay empty. Its folder is kept
        // for the next browse and for a later stock choice.
        m_faces = FaceSet{chosen, {}, {}, {}, m_gallery.GetChosenFolder()};
        m_setup.personalFolder = m_faces.personalFolder;
    }
    m_setup.facePath = m_faces.normal;
    // OnDrawItem prefers the server's bytes, so leaving them would hide the new choice.
    m_setup.serverFace.clear();
    // Set even when the same picture is chosen again.
    m_changed = true;
    if (win::CWnd* frame = GetDlgItem(kFrame))
        frame->Invalidate();
}

void CAvatarPanel::OnDrawItem(int nIDCtl, win::DRAWITEMSTRUCT* item)
{
    if (nIDCtl != kFrame || !item) {
        win::CDialog::OnDrawItem(nIDCtl, item);
        return;
    }
    win::FillRect(item->hDC, &item->rcItem, win::GetSysColorBrush(win::COLOR_BTNFACE));
    CDib picture;
    const bool loaded = m_setup.serverFace.empty() ? picture.LoadFile(m_setup.facePath)
                                                   : picture.LoadFromMemory(m_setup.serverFace);
    // An unreadable face falls back to the built-in picture; if that fails too, the filled
    // background remains.
    if (!loaded && !picture.LoadDibResource(win::AfxGetResourceHandle(), kNoPictureBitmap))
        return;
    const win::RECT& at = item->rcItem;
    picture.Draw(item->hDC, win::RECT{at.left, at.top, at.left + kPictureWidth, at.top + kPictureHeight});
}
