/*
 * Runs one incoming file offer from the painted balloon to the saved file. Preview and Save As
 * both go through RequestFile, which sends the accept and starts the watchdog; preview data comes
 * back through OnPreviewData, is written to a private file, and the balloon slides up before
 * ShowPreview displays it. One timer id serves both watchdog and slide, with m_waiting telling
 * them apart, while m_busy blocks a second request. Every ending passes through Close, which
 * destroys the window and with it the object, so code that may have closed the dialog must not
 * touch members afterwards.
 */
#include "client/media/inplaceui/CReceiveFileDlg.h"

#include "client/media/inplaceui/PreviewSuffix.h"

#include "client/media/inplace/CInPlaceTransfer.h"
#include "client/media/inplace/TransferStringIds.h"
#include "client/media/inplaceui/FileStatus.h"
#include "client/media/inplaceui/IInPlaceDialogSite.h"
#include "client/media/inplaceui/PreviewSuffix.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/gestures/CGesture.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementData.h"
#include "picture/CDib.h"
#include "picture/CPaletteDib.h"
#include "picture/PictureResources.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Format.h"
#include "platform/controls/FileDialogs.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

#include <unistd.h>

#include <algorithm>
#include <array>

using inplace::FileKind;

namespace {

constexpr uint32_t IDS_OFFER_LINE = 418;     // "  is offering you the %s:"
constexpr uint32_t IDS_OFFER_FIRST = 419;    // " is offering you"
constexpr uint32_t IDS_OFFER_SECOND = 420;   // " the %s:"
constexpr uint32_t IDS_VIRUS_WARNING = 421;  // "WARNING: Files may contain viruses !"
constexpr uint32_t IDS_TRANSFERRING = 422;   // "Transferring the file ..."
constexpr uint32_t IDS_NO_PREVIEW_FILE = 61237;
constexpr uint32_t IDS_KEEP_WAITING = 61246;
constexpr uint32_t IDS_NOT_A_GESTURE = 61249;
constexpr uint32_t IDS_NOT_AN_AVATAR = 61250;
constexpr win::WORD kBackgroundBitmap = 465;
// Shared by the watchdog and the slide, which never run together: setting it again replaces the
// running period.
constexpr win::UINT_PTR kTimer = 1;
constexpr int kWatchdogPeriodsPerQuestion = 3;
constexpr int kPreviewWidth = 48, kPreviewHeight = 64;
// Pixels the balloon rises per tick; with kSlideSteps of 8 its top goes from 90 to 10.
constexpr int kSlideStep = 10;
// The preview's gesture: how long it plays and its text size in the balloon.
constexpr int kGestureLifetime = 23, kGestureFontSize = 8, kGestureMask = 6;

win::HFONT MakeFont(win::HDC dc, int weight)
{
    // A negative height asks for character height rather than cell height. This is 8 points in
    // device pixels: at 96 dpi, -8 * 96 / 72 gives -10 after truncation.
    return win::CreateFont(-8 * win::GetDeviceCaps(dc, win::LOGPIXELSY) / 72, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0,
                           win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
}

win::SIZE TextSize(win::HDC dc, win::HFONT font, const std::string& text)
{
    // The extent is measured in whatever font is selected, so the font goes in just for the call
    // and the previous one is put back, leaving the caller's selection intact.
    const win::HGDIOBJ old = win::SelectObject(dc, font);
    win::SIZE size{};
    win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    win::SelectObject(dc, old);
    return size;
}

void TextAt(win::HDC dc, win::HFONT font, win::COLORREF color, int x, int y, const std::string& text)
{
    const win::HGDIOBJ old = win::SelectObject(dc, font);
    win::SetTextColor(dc, color);
    win::TextOut(dc, x, y, text.c_str(), int(text.size()));
    win::SelectObject(dc, old);
}

void FillPolygon(win::HDC dc, std::initializer_list<win::POINT> points, win::COLORREF color)
{
    const win::HBRUSH brush = win::CreateSolidBrush(color);
    // A null pen leaves the polygon without an outline, so neighbouring shapes meet without a dark
    // edge.
    const win::HPEN pen = win::CreatePen(win::PS_NULL, 0, 0);
    const win::HGDIOBJ oldBrush = win::SelectObject(dc, brush);
    const win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
    win::Polygon(dc, points.begin(), int(points.size()));
    // The old objects go back first, because GDI objects must not be deleted while selected into a
    // device context.
    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);
    win::DeleteObject(brush);
    win::DeleteObject(pen);
}

void Polyline(win::HDC dc, std::initializer_list<win::POINT> points, win::COLORREF color)
{
    const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
    const win::HGDIOBJ old = win::SelectObject(dc, pen);
    // The first point is read unconditionally, so the list must hold at least one. The line stays
    // open: nothing joins the last point to the first.
    const win::POINT* p = points.begin();
    win::MoveToEx(dc, p->x, p->y, nullptr);
    for (++p; p != points.end(); ++p)
        win::LineTo(dc, p->x, p->y);
    win::SelectObject(dc, old);
    win::DeleteObject(pen);
}

} // namespace

CReceiveFileDlg::CReceiveFileDlg(inplace::IInPlaceDialogSite& site, IWidgetHost& widgets, CInPlaceTransfer& manager,
                                 uint32_t senderId, std::string senderName, const CTransferFile& offered)
    : win::CDialog(kTemplate, nullptr), m_site(site), m_manager(manager),
      m_kind(inplace::ClassifyFile(offered.m_name, offered.m_size)), m_senderId(senderId),
      m_senderName(std::move(senderName)), m_file(offered), m_identityButton(widgets), m_saveAsButton(widgets),
      m_rejectButton(widgets), m_previewButton(widgets),
      // Previews from another member go to the user's private folder, never a shared one.
      m_previewBase(win::files::PrivateTempFile::Create("Preview"))
{
    // Just the reserved name is needed from here on. Files already standing under that name plus
    // an extension are removed, since OnPreview and OnSaveAs take an existing preview file as
    // proof that the data was fetched.
    m_previewBase.Close();
    DeletePreviewFiles();
}

CReceiveFileDlg::~CReceiveFileDlg()
{
    // Must run while m_previewBase still exists, as the names to remove are built from its path.
    DeletePreviewFiles();
    if (m_normalFont)
        win::DeleteObject(m_normalFont);
    if (m_boldFont)
        win::DeleteObject(m_boldFont);
}

CReceiveFileDlg* CReceiveFileDlg::Start(inplace::IInPlaceDialogSite& site, IWidgetHost& widgets,
                                        CInPlaceTransfer& manager, uint32_t senderId, const std::string& senderName,
                                        const CTransferFile& offered)
{
    // Once Create succeeds the object belongs to its window and PostNcDestroy deletes it; the
    // caller must neither delete the returned pointer nor use it after the dialog closes.
    auto* dialog = new CReceiveFileDlg(site, widgets, manager, senderId, senderName, offered);
    if (!dialog->Create(kTemplate, nullptr)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

const win::MessageMap* CReceiveFileDlg::GetMessageMap() const
{
    // Built once and shared by all instances, chained to the base class's map. Reject has no entry
    // because its button carries the standard IDCANCEL id, which ends in OnCancel.
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {win::MapCommand(kIdentity, &CReceiveFileDlg::OnIdentity),
                                      win::MapCommand(kPreview, &CReceiveFileDlg::OnPreview),
                                      win::MapCommand(kSaveAs, &CReceiveFileDlg::OnSaveAs)});
    return &map;
}

std::string CReceiveFileDlg::PreviewPath() const
{
    // Empty when no private base name could be reserved. OnPreviewData tests for that before
    // writing, so a preview never lands under a bare extension in the current folder.
    return m_previewBase.Path().empty() ? std::string() : m_previewBase.Path() + inplaceui::PreviewSuffix(m_file.m_name);
}

void CReceiveFileDlg::DeletePreviewFiles()
{
    // Without a base the names below would shrink to ".gif" and the like, relative to the current
    // folder.
    if (m_previewBase.Path().empty())
        return;
    // The preview is named after the offered file's extension as the sender wrote it ("X.GIF").
    ::unlink(PreviewPath().c_str());
    // The lower-case names are removed as well, because on a case-sensitive file system "X.GIF"
    // and "X.gif" are different files.
    for (const char* extension : {".gif", ".bmp", ".zxa"})
        ::unlink((m_previewBase.Path() + extension).c_str());
}

win::BOOL CReceiveFileDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    const win::HDC screen = win::GetDC(nullptr);
    m_normalFont = MakeFont(screen, win::FW_NORMAL);
    m_boldFont = MakeFont(screen, win::FW_BOLD);
    // The width of "A" in the system font is the unit for the buttons' distance from the bottom
    // edge, so it has to be measured before LayoutButtons runs.
    const win::HGDIOBJ old = win::SelectObject(screen, win::GetStockObject(win::SYSTEM_FONT));
    win::SIZE letter{};
    win::GetTextExtentPoint32(screen, "A", 1, &letter);
    win::SelectObject(screen, old);
    win::ReleaseDC(nullptr, screen);
    m_marginUnit = letter.cx;
    // The Identity button's size stands for all the buttons in the row calculation, which moves
    // them but does not resize them.
    if (win::CWnd* identity = GetDlgItem(kIdentity)) {
        win::RECT rect{};
        identity->GetClientRect(&rect);
        m_buttonWidth = rect.right - rect.left;
        m_buttonHeight = rect.bottom - rect.top;
    }
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, win::SWP_NOMOVE | win::SWP_NOZORDER);
    CenterWindow();
    LayoutButtons();
    SkinButton(m_identityButton, kIdentity);
    SkinButton(m_saveAsButton, kSaveAs);
    SkinButton(m_rejectButton, win::IDCANCEL);
    SetDefID(kSaveAs);
    // An ordinary file has no preview: its button is hidden, the row is laid out for three
    // buttons, and m_previewWindow stays null.
    if (m_kind == FileKind::File) {
        if (win::CWnd* preview = GetDlgItem(kPreview))
            preview->ShowWindow(win::SW_HIDE);
        LayoutButtons();
    } else {
        SkinButton(m_previewButton, kPreview);
        m_previewWindow = std::make_unique<CBalloonImageWnd>(m_site.Balloons());
        // If the child window cannot be made the dialog still works; ShowPreview returns early on
        // the null pointer.
        if (!m_previewWindow->Create(win::RECT{0, 0, kPreviewWidth, kPreviewHeight}, this))
            m_previewWindow.reset();
    }
    ShowWindow(win::SW_SHOW);
    return TRUE;
}

void CReceiveFileDlg::SkinButton(CSkinButton& button, int id)
{
    if (win::CWnd* item = GetDlgItem(id)) {
        button.SubclassWindow(item->m_hWnd);
        button.SetBitmaps(0, 0, m_site.Color(9), m_site.Color(0));
    }
}

void CReceiveFileDlg::LayoutButtons()
{
    // Left to right order of the row. Preview is left out for ordinary files so that its place is
    // not kept as a hole.
    std::vector<int> ids = {kIdentity};
    if (m_kind != FileKind::File)
        ids.push_back(kPreview);
    ids.push_back(kSaveAs);
    ids.push_back(win::IDCANCEL);
    win::RECT client{};
    GetClientRect(&client);
    // Returns one x per id, which lets the loop index xs by i. The count is 3 or 4 here, never the
    // zero that would give an empty list.
    const std::vector<int> xs = inplace::LayoutButtons(int(ids.size()), m_buttonWidth, client.right - client.left);
    const int y = client.bottom - 2 * m_marginUnit - m_buttonHeight - client.top - 15;
    for (size_t i = 0; i < ids.size(); ++i)
        if (win::CWnd* button = GetDlgItem(ids[i]))
            button->SetWindowPos(nullptr, xs[i], y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
}

win::COLORREF CReceiveFileDlg::BalloonColor() const
{
    // Displays of more than 16 palette colours take the second set.
    const win::HDC screen = win::GetDC(nullptr);
    const int colours = win::GetDeviceCaps(screen, win::SIZEPALETTE);
    win::ReleaseDC(nullptr, screen);
    // Relies on the numeric values of FileKind, 0 to 2: an avatar takes colour 12 + 2 = 14 when
    // the palette size is 16 or less, zero included, and 15 + 2 = 17 above that.
    return m_site.Color((colours <= 16 ? 12 : 15) + int(m_kind));
}

win::BOOL CReceiveFileDlg::OnEraseBkgnd(win::CDC* pDC)
{
    win::RECT client{};
    GetClientRect(&client);
    CDib tile;
    if (tile.LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(kBackgroundBitmap))) {
        const win::HBITMAP bitmap = tile.CreateDeviceBitmap();
        const win::HDC memory = win::CreateCompatibleDC(pDC->m_hDC);
        const win::HGDIOBJ old = win::SelectObject(memory, bitmap);
        win::StretchBlt(pDC->m_hDC, 0, 0, client.right, client.bottom, memory, 0, 0, tile.GetWidth(),
                        tile.GetHeight(), win::SRCCOPY);
        // The bitmap must be out of the memory context before it can be deleted, hence restore,
        // delete the context, then delete the bitmap.
        win::SelectObject(memory, old);
        win::DeleteDC(memory);
        win::DeleteObject(bitmap);
    } else {
        // Without the tile the dialog's own face stands behind the balloon.
        const win::HBRUSH face = win::GetSysColorBrush(win::COLOR_BTNFACE);
        win::FillRect(pDC->m_hDC, &client, face);
    }
    // TRUE tells Windows the background is done, so the following BeginPaint reports fErase as
    // false and OnPaint draws the stand.
    return TRUE;
}

void CReceiveFileDlg::OnPaint()
{
    win::CPaintDC dc(this);
    win::RECT client{};
    GetClientRect(&client);
    const win::HPALETTE palette = CPaletteDib::Application().GetPalette();
    // The previous palette is remembered so that it can be put back before the paint context is
    // released; without an application palette both steps are skipped.
    const win::HPALETTE oldPalette = palette ? win::SelectPalette(dc.m_hDC, palette, FALSE) : nullptr;
    if (!dc.m_ps.fErase)
        PaintStand(dc.m_hDC, client);
    // Drawn after the stand, because the balloon overlaps it and has to lie on top.
    PaintBalloon(dc.m_hDC, client);
    if (oldPalette)
        win::SelectPalette(dc.m_hDC, oldPalette, FALSE);
}

void CReceiveFileDlg::PaintStand(win::HDC dc, const win::RECT& client)
{
    // All points are offsets from the client's bottom right corner, so the figure keeps its shape
    // and stays in that corner whatever the client size.
    const int r = client.right, b = client.bottom;
    const win::COLORREF grey = win::RGB(128, 128, 128);
    FillPolygon(dc, {{r, b - 197}, {r - 133, b - 288}, {r - 332, b - 178}, {r - 312, b}, {r, b}}, m_site.Color(0));
    FillPolygon(dc, {{r - 332, b - 178}, {r - 155, b - 85}, {r, b - 169}, {r, b - 180}}, grey);
    Polyline(dc, {{r, b - 7}, {r - 154, b - 87}, {r - 312, b}}, win::RGB(255, 255, 255));
    Polyline(dc, {{r, b - 6}, {r - 332, b - 177}}, grey);
    Polyline(dc, {{r - 310, b}, {r, b - 169}}, grey);
}

void CReceiveFileDlg::PaintBalloon(win::HDC dc, const win::RECT& client)
{
    const int r = client.right, b = client.bottom, t = m_balloonTop;
    // Makes the balloon lean further left as it rises. With b = 290, a top of 90 gives s = 24 / 4
    // = 6 and a top of 10 gives 104 / 4 = 26. The three lower points do not depend on t or s, so
    // the slide moves just the top edge, which keeps its width of 254.
    const int s = (b - t - 176) / 4;
    const win::COLORREF colour = BalloonColor();
    FillPolygon(dc, {{r - 155, b - 86}, {r - 34, b - 151}, {r - s - 34, t}, {r - s - 288, t}, {r - 288, b - 156}},
                colour);
    const int x0 = r - s - 288, xr = r - s - 34;
    win::SetBkMode(dc, win::TRANSPARENT);
    const win::COLORREF black = win::RGB(0, 0, 0);

    // The sender's name, then what is offered on the same line when it fits.
    const int nameX = x0 + 5, nameY = t + 5;
    TextAt(dc, m_boldFont, win::RGB(255, 0, 0), nameX, nameY, m_senderName);
    const win::SIZE name = TextSize(dc, m_boldFont, m_senderName);
    const std::string kindWord = m_site.String(inplace::KindWordId(m_kind));
    const std::string offer = win::Format(m_site.String(IDS_OFFER_LINE).c_str(), kindWord);
    const win::SIZE offerSize = TextSize(dc, m_normalFont, offer);
    int lineX = nameX, lineY = nameY, lineHeight = std::max(name.cy, offerSize.cy), headWidth = 0;
    // The split is decided afresh at each paint, from the measured widths against the balloon's
    // right edge xr. The two-line form uses its own pair of strings rather than breaking the
    // single one.
    m_offerSplit = nameX + name.cx + offerSize.cx > xr;
    if (!m_offerSplit) {
        TextAt(dc, m_normalFont, black, nameX + name.cx, nameY, offer);
        headWidth = name.cx + offerSize.cx;
    } else {
        const std::string first = m_site.String(IDS_OFFER_FIRST);
        const std::string second = win::Format(m_site.String(IDS_OFFER_SECOND).c_str(), kindWord);
        TextAt(dc, m_normalFont, black, nameX + name.cx, nameY, first);
        lineX = x0 + 10;
        lineY = nameY + name.cy + 5;
        TextAt(dc, m_normalFont, black, lineX, lineY, second);
        const win::SIZE secondSize = TextSize(dc, m_normalFont, second);
        lineHeight = secondSize.cy;
        headWidth = std::max(name.cx + TextSize(dc, m_normalFont, first).cx, secondSize.cx);
    }

    // The file line, centred in a box below.
    const std::string fileLine = m_file.m_name + " (" + std::to_string(inplace::SizeInK(m_file.m_size)) + " K)";
    const win::SIZE fileSize = TextSize(dc, m_normalFont, fileLine);
    const int boxLeft = lineX + 20;
    // At least as wide as the offer text, so that a short file name is centred beneath it. The
    // right edge is capped at xr + 20, which keeps a long name from widening the box without
    // limit.
    const int boxRight = std::min(boxLeft + std::max(fileSize.cx, headWidth), xr + 20);
    win::RECT box{boxLeft, lineY + lineHeight + 5, boxRight, lineY + lineHeight + 5 + fileSize.cy};
    const win::HGDIOBJ old = win::SelectObject(dc, m_normalFont);
    win::SetTextColor(dc, black);
    win::DrawText(dc, fileLine.c_str(), int(fileLine.size()), &box, win::DT_CENTER | win::DT_NOPREFIX);
    // Kept for OnSlide, which uses the distance from the balloon's top to the end of the file line
    // to size the strip it repaints.
    m_textHeight = box.bottom - t;

    if (m_kind == FileKind::File) {
        const std::string warning = m_site.String(IDS_VIRUS_WARNING);
        win::RECT area{50, 0, r, 0};
        // DT_CALCRECT draws nothing: it wraps the text to the given width and extends the bottom.
        // The resulting height then places the real text so that it ends 5 pixels above the
        // client's bottom edge.
        win::DrawText(dc, warning.c_str(), int(warning.size()), &area, win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_CENTER);
        const int height = area.bottom - area.top;
        area = {50, b - 5 - height, r, b - 5};
        win::SetTextColor(dc, win::RGB(255, 0, 0));
        win::DrawText(dc, warning.c_str(), int(warning.size()), &area, win::DT_WORDBREAK | win::DT_CENTER);
    }
    win::SelectObject(dc, old);

    // Painted last, over whatever is at the bottom, the virus warning included. The strip is
    // filled first because the text background is transparent.
    if (m_waiting) {
        const std::string band = m_site.String(IDS_TRANSFERRING);
        const win::SIZE bandSize = TextSize(dc, m_boldFont, band);
        win::RECT area{0, b - bandSize.cy, r, b};
        const win::HBRUSH brush = win::CreateSolidBrush(colour);
        win::FillRect(dc, &area, brush);
        win::DeleteObject(brush);
        const win::HGDIOBJ oldBold = win::SelectObject(dc, m_boldFont);
        win::SetTextColor(dc, black);
        win::DrawText(dc, band.c_str(), int(band.size()), &area, win::DT_CENTER | win::DT_NOPREFIX);
        win::SelectObject(dc, oldBold);
    }
}

win::BOOL CReceiveFileDlg::OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message)
{
    if (m_busy) {
        // Returning TRUE ends the cursor handling here; passing the message on could replace the
        // wait cursor at once.
        win::SetCursor(win::LoadCursor(nullptr, win::IDC_WAIT));
        return TRUE;
    }
    return win::CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CReceiveFileDlg::OnIdentity()
{
    // There is one lookup slot, shared with the watchdog. A newer lookup replaces both purpose and
    // request id, so a late reply to the older one is ignored.
    m_lookupPurpose = LookupPurpose::Identity;
    m_lookupRequest = m_site.LookUpMember(m_senderName);
}

void CReceiveFileDlg::OnLookupReply(uint32_t requestId, const TmblList& list)
{
    // Zero means that no lookup is pending, so a reply with id 0 must not match the cleared field.
    if (requestId == 0 || requestId != m_lookupRequest)
        return;
    m_lookupRequest = 0;
    const ZxElementData* sender = nullptr;
    for (TmblListIter it = list.first(); !it.atEnd() && !sender; it.next()) {
        const auto* element = dynamic_cast<const ZxElementData*>(it.item());
        // Matched by the owner id stored with the file, not by name, so another member found under
        // the same name does not count as the sender. List items of other types fail the cast and
        // are skipped.
        if (element && element->id() == m_file.m_owner)
            sender = element;
    }
    if (sender) {
        if (m_lookupPurpose == LookupPurpose::Identity)
            m_site.ShowIdentity(*sender);
        return;
    }
    m_site.PostBox(inplace::IDS_SEND_FILE, win::Format(m_site.String(inplace::IDS_USER_NOT_FOUND).c_str(), m_senderName));
    // A failed Identity lookup leaves the offer open, while a failed presence check ends it. Close
    // comes last because the object may be gone when it returns.
    if (m_lookupPurpose == LookupPurpose::Presence)
        Close();
}

void CReceiveFileDlg::OnPreview()
{
    if (m_busy)
        return;
    // A preview that was fetched before is shown again without a question or a new transfer.
    if (inplaceui::FileExists(PreviewPath())) {
        ShowPreview();
        return;
    }
    // The handle is copied to a local because the object itself may be deleted while the question
    // is up; the check afterwards must not read a member.
    const win::HWND self = m_hWnd;
    if (m_file.m_size > inplace::kLargestUnasked && !m_site.Ask(inplaceui::SizeQuestion(m_site, m_file.m_size)))
        return;
    // An error report may have closed the dialog while the question was up.
    if (!win::IsWindow(self))
        return;
    // The request works on a copy, so m_file keeps its own path and flags for a later Save As.
    CTransferFile preview = m_file;
    preview.SetPath("~Preview");
    preview.m_preview = true;
    m_busy = true;
    RequestFile(preview);
}

void CReceiveFileDlg::OnSaveAs()
{
    if (m_busy)
        return;
    // An existing preview file means that OnPreviewData has already put the bytes into m_file.
    // Such a file needs no size question and no second transfer.
    const bool previewed = inplaceui::FileExists(PreviewPath());
    const win::HWND self = m_hWnd;
    if (!previewed && m_file.m_size > inplace::kLargestUnasked &&
        !m_site.Ask(inplaceui::SizeQuestion(m_site, m_file.m_size)))
        return;
    if (!win::IsWindow(self))
        return;
    const std::string path = ChooseSavePath();
    // The dialog may have been closed while the file dialog was up.
    if (path.empty() || !win::IsWindow(self))
        return;
    m_file.SetPath(path);
    m_file.m_preview = false;
    m_busy = true;
    if (previewed) {
        // The data is already here, so the manager writes it directly. Finish destroys the dialog,
        // and nothing may follow it but the return.
        m_manager.SaveReceivedFile(m_file);
        Finish();
        return;
    }
    RequestFile(m_file);
}

std::string CReceiveFileDlg::ChooseSavePath()
{
    std::string filter;
    std::string folder;
    switch (m_kind) {
    case FileKind::Gesture:
        // The filter is a list of NUL-separated pairs, description then pattern, so the length
        // must be given or the string would stop at the first NUL. Here that is 22 + 1 + 5 + 1 =
        // 29; changing the text means recounting.
        filter = std::string("Gestures Files (*.zxa)\0*.zxa\0", 29);
        folder = m_site.GestureFolder();
        break;
    case FileKind::Avatar:
        filter = std::string("Avatars Files (*.gif,*.bmp)\0*.gif;*.bmp\0", 40);
        folder = m_site.AvatarFolder();
        break;
    case FileKind::File:
        folder = m_site.DownloadFolder();
        break;
    }
    // Appended for each kind and closes the list: the extra NUL after the last pattern is what
    // marks its end. For ordinary files this is the whole filter.
    filter += std::string("All Files (*.*)\0*.*\0\0", 22);
    // The offered name is another member's text: only its plain base name is proposed.
    const std::string proposed = m_site.SafeFileName(m_file.m_name);
    std::array<char, 1024> path{};
    // copy adds no terminator; the zero-filled array and the limit of 1023 characters guarantee
    // one, cutting a longer name.
    proposed.copy(path.data(), path.size() - 1);
    win::OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = win::DWORD(path.size());
    ofn.lpstrInitialDir = folder.c_str();
    ofn.Flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;
    m_site.SetModal(true);
    const bool chosen = win::GetSaveFileName(&ofn) != 0;
    m_site.SetModal(false);
    // An empty string stands for cancel, which OnSaveAs takes as a reason to leave the offer as it
    // was.
    return chosen ? std::string(path.data()) : std::string();
}

void CReceiveFileDlg::RequestFile(const CTransferFile& file)
{
    // Set before the repaint so that the "Transferring" band appears, and it also makes OnTimer
    // treat the coming ticks as watchdog ticks. Callers set m_busy themselves.
    m_waiting = true;
    Invalidate();
    m_manager.SendAccept(m_senderId, m_senderName, file);
    m_watchdogTicks = 0;
    SetTimer(kTimer, kWatchdogMs);
}

void CReceiveFileDlg::StopWaiting()
{
    m_waiting = false;
    if (m_hWnd) {
        // Stops whichever job the shared timer is doing, so Close also ends a slide under way.
        // m_busy is left alone: OnPreviewData clears it when the user may act again.
        KillTimer(kTimer);
        Invalidate();
    }
}

void CReceiveFileDlg::OnTimer(win::UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimer)
        return win::CDialog::OnTimer(nIDEvent);
    if (m_waiting)
        OnWatchdog();
    else
        OnSlide();
}

void CReceiveFileDlg::OnWatchdog()
{
    // Each period asks the place whether the sender is still there.
    m_lookupPurpose = LookupPurpose::Presence;
    m_lookupRequest = m_site.LookUpMember(m_senderName);
    // With a period of 60 seconds the first two ticks just look the sender up; the third, after
    // three minutes, also puts the question.
    if (++m_watchdogTicks < kWatchdogPeriodsPerQuestion)
        return;
    // Stopped while the question is up, so that further ticks cannot stack a second question on
    // the first.
    KillTimer(kTimer);
    const win::HWND self = m_hWnd;
    const bool keepWaiting = m_site.Ask(m_site.String(IDS_KEEP_WAITING));
    // The data, an error report or the sender's absence may have ended the dialog meanwhile.
    if (!win::IsWindow(self))
        return;
    if (!keepWaiting) {
        Close();
        return;
    }
    // The preview may have arrived during the question, in which case the same timer id now drives
    // the slide. Setting it again would stretch the slide's 100 ms period to the watchdog's 60
    // seconds.
    if (!m_waiting)
        return;
    m_watchdogTicks = 0;
    SetTimer(kTimer, kWatchdogMs);
}

void CReceiveFileDlg::OnSlide()
{
    m_balloonTop -= kSlideStep;
    // The strip runs from the new top to 10 pixels beyond the text's new end, which is one slide
    // step, so the place the text has just left is repainted too.
    const win::RECT moved{0, m_balloonTop, kWidth, m_balloonTop + m_textHeight + 10};
    InvalidateRect(&moved, FALSE);
    // Paints this step at once, so that each tick shows as a separate position instead of being
    // merged with later ones.
    UpdateWindow();
    if (--m_slideSteps > 0)
        return;
    // The timer is periodic and has to be stopped by hand after the last step; the preview then
    // appears beside the balloon in its final place.
    KillTimer(kTimer);
    LayoutButtons();
    ShowPreview();
}

void CReceiveFileDlg::OnPreviewData(const CTransferFile& file)
{
    // Cleared before the file is written, so that after a failure the user can press Preview or
    // Save As again.
    m_busy = false;
    // Ends the watchdog before the slide takes over its timer id; with m_waiting false, OnTimer
    // passes the next ticks to OnSlide.
    StopWaiting();
    // Kept in memory as well as on disk, because Save As hands m_file to the manager when a
    // preview exists.
    m_file.m_data = file.m_data;
    const std::string_view bytes(reinterpret_cast<const char*>(m_file.m_data.data()), m_file.m_data.length());
    if (PreviewPath().empty() || !win::files::ReplaceFile(PreviewPath(), bytes)) {
        m_site.PostBox(inplace::IDS_SEND_FILE, m_site.String(IDS_NO_PREVIEW_FILE));
        return;
    }
    // Reached just when the preview file was written, as ShowPreview reads it back from disk at
    // the end of the slide.
    m_slideSteps = kSlideSteps;
    SetTimer(kTimer, kSlideMs);
}

void CReceiveFileDlg::ShowPreview()
{
    if (!m_previewWindow)
        return;
    win::RECT client{};
    GetClientRect(&client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (m_kind == FileKind::Avatar) {
        CDib picture;
        // The extension and size alone made this an avatar; whether the content is a picture shows
        // here. On failure the preview window is not brought up.
        if (!picture.LoadFile(PreviewPath())) {
            m_site.ShowBox(inplace::IDS_SEND_FILE, m_site.String(IDS_NOT_AN_AVATAR));
            return;
        }
        m_previewWindow->SetPicture(picture);
        m_previewWindow->SetWindowPos(nullptr, w / 2, h / 2 - 52, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
        m_previewWindow->ShowWindow(win::SW_SHOW);
        return;
    }
    // A gesture needs its window shown and painted before it loads, since the balloon is then
    // placed on it.
    m_previewWindow->SetWindowPos(nullptr, w / 2 + 2, h / 2 - 27, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
    m_previewWindow->ShowWindow(win::SW_SHOW);
    m_previewWindow->UpdateWindow();
    const std::string& base = m_previewBase.Path();
    const size_t cut = base.rfind('/');
    CGesture gesture;
    // Load takes folder and base name apart and without the extension: "/tmp/a/Preview1" is passed
    // as "/tmp/a" and "Preview1". An empty base has no slash and ends in the same message.
    if (cut == std::string::npos ||
        !gesture.Load(base.substr(0, cut), base.substr(cut + 1), std::string(), kGestureMask)) {
        m_site.ShowBox(inplace::IDS_SEND_FILE, m_site.String(IDS_NOT_A_GESTURE));
        return;
    }
    if (CBalloonManager* balloons = m_site.Balloons())
        balloons->AddBalloon(m_previewWindow.get(), this, kGestureLifetime, win::RGB(255, 255, 255),
                             kGestureFontSize, std::string(), &gesture);
}

void CReceiveFileDlg::Finish()
{
    Close();
}

void CReceiveFileDlg::Close()
{
    // Done while the members still exist: destroying the window leads to PostNcDestroy, which
    // deletes the object. Callers must treat Close as their last use of it.
    StopWaiting();
    if (m_hWnd)
        DestroyWindow();
}

void CReceiveFileDlg::Enable(bool enable)
{
    if (m_hWnd)
        EnableWindow(enable);
}

void CReceiveFileDlg::OnCancel()
{
    // A modeless dialog has to be destroyed, not ended like a modal one, so Reject and the
    // window's close command both lead to Close.
    Close();
}

void CReceiveFileDlg::OnClose()
{
    Close();
}

void CReceiveFileDlg::PostNcDestroy()
{
    // The preview window goes first, while the rest of the dialog is still whole.
    if (m_previewWindow)
        m_previewWindow.reset();
    // The manager is told before the deletion because it is handed m_file, a member; after the
    // delete no member may be touched. The destructor then removes the preview files and fonts.
    m_manager.OnReceiveDialogGone(m_senderId, m_file);
    delete this;
}
