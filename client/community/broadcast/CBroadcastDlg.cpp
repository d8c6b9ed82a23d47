/*
 * Runs a form whose values go from the controls to m_values and from there to m_kept, which the
 * caller owns and the next opening starts from. Preview and OK both pass through ReadChoice and
 * then LoadPicture, and go on only when both succeed. A What's Hot preview turns the site's
 * broadcast link mode on and ends the dialog with the mode still on; a later send or cancel turns
 * it off.
 */
#include "client/community/broadcast/CBroadcastDlg.h"

#include "client/community/broadcast/BroadcastRecord.h"
#include "client/community/broadcast/IBroadcastDlgSite.h"
#include "client/community/dialogs/EditByteLimit.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/room/files/CPictureAttr.h"
#include "client/room/toursetup/IAvatarGallery.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "platform/user/core/WinUser.h"

// The site, boxes, gallery and kept values are held by reference and must outlive the dialog.
// m_values is a copy, so edits reach the kept values only where the code stores them.
CBroadcastDlg::CBroadcastDlg(IBroadcastDlgSite& site, IMessageBoxes& boxes, IAvatarGallery& gallery,
                             BroadcastDlgValues& kept, win::CWnd* parent)
    : win::CDialog(kTemplate, parent), m_site(site), m_boxes(boxes), m_gallery(gallery), m_kept(kept),
      m_values(kept)
{
}

const win::MessageMap* CBroadcastDlg::GetMessageMap() const
{
    // Built once and chained to the base map, so commands not listed here still reach CDialog.
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapCommand(kBrowse, &CBroadcastDlg::OnBrowse),
                                         win::MapCommand(kPreview, &CBroadcastDlg::OnPreview),
                                     });
    return &map;
}

win::BOOL CBroadcastDlg::OnInitDialog()
{
    const win::BOOL result = win::CDialog::OnInitDialog();
    // Over the window it was opened from, not at the screen's corner.
    CenterWindow();
    return result;
}

void CBroadcastDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, kFile, m_values.file);
    // Stored before the number fields are checked, so the path is kept even when one of them is
    // out of range and ReadChoice gives up.
    m_kept.file = m_values.file;
    win::DDX_Text(pDX, kGraphicUrl, m_values.graphicUrl);
    win::DDX_Text(pDX, kText, m_values.text);
    win::DDX_Text(pDX, kMessageUrl, m_values.messageUrl);
    win::DDX_Check(pDX, kSendUponConnection, m_values.sendUponConnection);
    win::DDX_Check(pDX, kBlink, m_values.blink);
    win::DDX_Check(pDX, kPermanent, m_values.permanent);
    win::DDX_Check(pDX, kNonRectangular, m_values.nonRectangular);
    win::DDX_Text(pDX, kBlinkTime, m_values.blinkTime);
    // A range check belongs right after its own field's exchange, as it reports on the control
    // exchanged last. The ranges also let the values fit the record's 16-bit times.
    win::DDV_MinMaxInt(pDX, m_values.blinkTime, 0, 100);
    win::DDX_Text(pDX, kDisplayTime, m_values.displayTime);
    win::DDV_MinMaxInt(pDX, m_values.displayTime, 0, 500);
    win::DDX_Check(pDX, kContent, m_values.content);
    win::DDX_Check(pDX, kMonitor, m_values.monitor);
    win::DDX_Check(pDX, kWhatsHot, m_values.whatsHot);
}

win::BOOL CBroadcastDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (win::HIWORD(wParam) == win::EN_CHANGE) {
        const int id = int(win::LOWORD(wParam));
        // Holds the three texts that go into the record to the limit while they are typed; the
        // file path is not part of the record.
        if (id == kText || id == kMessageUrl || id == kGraphicUrl)
            KeepEditWithin(win::GetDlgItem(m_hWnd, id), kMaxTextBytes);
    }
    return win::CDialog::OnCommand(wParam, lParam);
}

bool CBroadcastDlg::ReadChoice(bool stripSpaces)
{
    if (!UpdateData(TRUE))
        return false;
    if (stripSpaces)
        StripTexts();
    // Kept before the checks below, so a choice refused for a missing file or placement is still
    // there at the next opening.
    m_kept = m_values;
    if (m_values.file.empty()) {
        m_boxes.ShowInfoBox(kStrBlank, kNoFile, 0);
        return false;
    }
    if (!broadcast::PlacementOf(m_values)) {
        m_boxes.ShowInfoBox(kStrBlank, kNoType, 0);
        return false;
    }
    return true;
}

std::unique_ptr<CPictureAttr> CBroadcastDlg::LoadPicture()
{
    std::unique_ptr<CPictureAttr> picture = CPictureAttr::FromFile(m_values.file);
    if (!picture) {
        m_boxes.ShowInfoBox(kStrBlank, kNotLoaded, 0);
        return nullptr;
    }
    // A picture of exactly 131072 bytes still passes. The caller owns the picture it gets.
    if (picture->length() > kMaxPictureBytes) {
        m_boxes.ShowInfoBox(kStrBlank, kTooBig, 0);
        return nullptr;
    }
    return picture;
}

void CBroadcastDlg::OnPreview()
{
    // The texts stay as typed here; the What's Hot branch tidies them later, while a promotion is
    // previewed unstripped.
    if (!ReadChoice(/*stripSpaces=*/false))
        return;
    const std::unique_ptr<CPictureAttr> picture = LoadPicture();
    if (!picture)
        return;
    const uint16_t placement = broadcast::PlacementOf(m_values);
    if (placement & broadcast::kContent) {
        // Ending the dialog only marks its loop to finish, so the members can still be read for
        // the preview.
        EndDialog(win::IDOK);
        m_site.ShowPromoPreview(broadcast::RecordOf(m_values, *picture), m_values.file);
    } else if (placement & broadcast::kWhatsHot) {
        EndDialog(win::IDOK);
        if (!m_site.GetBroadcastLinkMode())
            m_site.SetBroadcastLinkMode(true);
        StripTexts();
        // Kept a second time, because ReadChoice stored the texts before they were stripped.
        m_kept = m_values;
        // An empty text shows no broadcast, though the link mode is already on. The picture's
        // bytes are only lent: they are freed when this method returns.
        if (!m_values.text.empty())
            m_site.ShowBroadcast(m_values.graphicUrl, {picture->data(), picture->length()},
                                 m_values.messageUrl, m_values.text, 0, uint16_t(m_values.displayTime));
    }
    // The monitor alone: this client has no monitor display, so nothing shows.
}

void CBroadcastDlg::OnOK()
{
    if (!ReadChoice(/*stripSpaces=*/true))
        return;
    const std::unique_ptr<CPictureAttr> picture = LoadPicture();
    if (!picture)
        return;
    // Not connected: the dialog stays with its values instead of closing as if it had sent.
    if (m_site.SendBroadcast(broadcast::RecordOf(m_values, *picture), m_values.sendUponConnection != 0) !=
        0) {
        m_boxes.ShowInfoBox(kStrBlank, kNotSent, 0);
        return;
    }
    LeavePreviewMode();
    EndDialog(win::IDOK);
}

void CBroadcastDlg::OnCancel()
{
    LeavePreviewMode();
    win::CDialog::OnCancel();
}

void CBroadcastDlg::StripTexts()
{
    // Changes the members only; the edit controls go on showing what was typed.
    for (std::string* text : {&m_values.text, &m_values.messageUrl, &m_values.graphicUrl})
        *text = broadcast::StripSpaces(*text);
}

void CBroadcastDlg::LeavePreviewMode()
{
    // Leaves the site alone when the mode is already off, as when nothing was previewed.
    if (m_site.GetBroadcastLinkMode())
        m_site.SetBroadcastLinkMode(false);
}

void CBroadcastDlg::OnBrowse()
{
    AvatarGalleryRequest request;
    request.title = win::AfxLoadString(kGalleryTitle);
    request.folder = m_site.BroadcastFolder();
    request.browse = true;
    request.cellWidth = 200;
    request.cellHeight = 100;
    // A cancelled gallery leaves both the file field and the remembered folder as they were.
    if (m_gallery.DoModal(request) != win::IDOK)
        return;
    // The path goes into the control, not into m_values; the next ReadChoice picks it up from
    // there.
    SetDlgItemText(kFile, m_gallery.GetChosenPath().c_str());
    m_site.SetBroadcastFolder(m_gallery.GetChosenFolder());
}
