/*
 * Lists the gesture files of a folder, keeps one as the selection and opens the pop-up beside a
 * button. SetFolder rebuilds everything in order: scan, layout, cells, preview, then the earlier
 * choice. Selection and cells hold indexes into the entry list, so they are reset whenever that
 * list is replaced. Choices go to a single recipient set by one of three setters, and a companion
 * palette can be opened in place of this one.
 */
#include "client/room/gestures/CGesturePalette.h"

#include "client/room/gestures/CEmoticonPalette.h"
#include "client/room/gestures/CGesture.h"
#include "platform/base/StrCase.h"
#include "platform/resources/Resources.h"
#include "widgets/RoomPaths.h"
#include "widgets/RoomPictures.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace {

constexpr std::string_view kGestureExtension = ".zxa";

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), win::ToLowerAscii);
    return text;
}

bool HasGestureExtension(const std::string& name)
{
    // The size test comes first, as the subtraction would wrap for a name shorter than the
    // extension.
    return name.size() >= kGestureExtension.size() &&
           win::EqualsNoCase(std::string_view(name).substr(name.size() - kGestureExtension.size()),
                             kGestureExtension);
}

// The name a gesture file is shown and sorted by: lower-cased, cut before the first ".zxa"
// unless the name starts with it.
std::string ListedGestureName(const std::string& realName)
{
    std::string lowered = LowerAscii(realName);
    // "Wave.ZXA" is listed as "wave", and "a.zxa.zxa" as "a".
    const size_t at = lowered.find(kGestureExtension);
    if (at != std::string::npos && at > 0)
        lowered.resize(at);
    return lowered;
}

} // namespace

CGesturePalette::CGesturePalette() : m_faceColor(win::GetSysColor(win::COLOR_3DFACE)) {}

CGesturePalette::~CGesturePalette()
{
    if (m_font)
        win::DeleteObject(m_font);
    FreePreview();
    if (m_hWnd)
        DestroyWindow();
}

int CGesturePalette::Create()
{
    if (m_created)
        return 1;
    const char* cls = win::AfxRegisterWndClass(win::CS_HREDRAW | win::CS_VREDRAW,
                                               win::LoadCursor(nullptr, win::IDC_ARROW), nullptr);
    char title[256] = {};
    win::LoadString(win::GetCurrentResourceModule(), kTitleString, title, sizeof title);
    m_created = CreateEx(win::WS_EX_TOOLWINDOW, cls, title, win::WS_POPUP | win::WS_BORDER, 0, 0, 0, 0,
                         nullptr, nullptr) != 0;
    if (!m_created)
        return 0;
    m_font = win::CreateFont(13, 0, 0, 0, win::FW_DONTCARE, 0, 0, 0, 0, 0, 0x12, 0, 0x20, nullptr);
    m_marker = CreateFromResourceId(kMarkerBitmap);
    return 1;
}

void CGesturePalette::SetFolder(const std::string& folder, int force)
{
    // Files added to the same folder are noticed only with force.
    if (folder == m_folder && !force)
        return;
    win::SetCursor(win::LoadCursor(nullptr, win::IDC_WAIT));
    // A choice survives a rescan only while its file is still there.
    const std::string chosen = m_selection >= 0 ? m_entries[size_t(m_selection)]->realName : std::string();
    m_entries.clear();
    m_cells.clear();
    FreePreview();
    m_selection = m_hover = -1;
    m_folder = folder;
    ScanFolder();
    m_layout = LayOutGesturePalette(int(m_entries.size()), 0, win::GetSystemMetrics(win::SM_CXBORDER));
    // -1 marks a cell without an entry. The loop fills one cell per entry in list order, so the
    // layout must provide at least that many.
    m_cells.assign(size_t(m_layout.rows) * size_t(m_layout.columns), -1);
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_cells[i] = int(i);
    BuildPreview();
    // The choice is matched by real file name, and an entry whose cell is -1 after BuildPreview is
    // not chosen again.
    for (size_t i = 0; i < m_entries.size() && !chosen.empty(); ++i)
        if (m_entries[i]->realName == chosen && m_cells[i] >= 0)
            m_selection = int(i);
    win::SetCursor(win::LoadCursor(nullptr, win::IDC_ARROW));
}

void CGesturePalette::ScanFolder()
{
    namespace fs = std::filesystem;
    const std::string folder = ResolveFolder(m_folder);
    if (folder.empty())
        return;
    std::vector<std::string> names;
    std::error_code ec;
    // A listing error ends the scan with the names found so far, while an error on one file skips
    // just that file.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        if (!HasGestureExtension(name) || !CGesture::IsSafeFileName(name) ||
            !it->is_regular_file(statError) ||
            it->file_size(statError) > std::numeric_limits<uint32_t>::max() || statError)
            continue;
        names.push_back(name);
    }
    // The folder's own order is arbitrary: files whose listed names are equal keep a fixed order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        auto entry = std::make_unique<CGestureEntry>();
        entry->fileName = ListedGestureName(name);
        entry->realName = name;
        // upper_bound inserts behind equal names, which keeps the sorted order of the real names:
        // "wave.zxa" stays before "wave.zxa.zxa", both listed as "wave".
        const auto after = std::upper_bound(
            m_entries.begin(), m_entries.end(), entry->fileName,
            [](const std::string& n, const std::unique_ptr<CGestureEntry>& e) { return n < e->fileName; });
        m_entries.insert(after, std::move(entry));
    }
}

std::string CGesturePalette::PathOf(const CGestureEntry& entry) const
{
    return JoinPath(ResolveFolder(m_folder), entry.realName);
}

// Each of the three setters clears the other two recipients, so a choice is reported to one place
// at most.
void CGesturePalette::SetNotifyWindow(IGestureInputPage* page)
{
    m_notifyWindow = page;
    m_notifyIm = nullptr;
    m_transfer = nullptr;
}

void CGesturePalette::SetNotifyTarget(IGestureImDialog* dialog)
{
    m_notifyWindow = nullptr;
    m_notifyIm = dialog;
    m_transfer = nullptr;
}

void CGesturePalette::SetTransferMode(IGestureTransfer* transfer)
{
    m_notifyWindow = nullptr;
    m_notifyIm = nullptr;
    m_transfer = transfer;
}

// The page and the dialog are told whether something is chosen; the transfer gets the bare call
// and no flag.
void CGesturePalette::NotifyChoice()
{
    const int flag = m_selection >= 0 ? 1 : 0;
    if (m_notifyWindow)
        m_notifyWindow->OnGestureChosen(flag);
    else if (m_notifyIm)
        m_notifyIm->SetFile(flag);
    else if (m_transfer)
        m_transfer->SendGesture();
}

void CGesturePalette::OpenBeside(const win::CWnd& button, const std::string& folder, const std::string& chosen,
                                 int openCompanion)
{
    win::RECT anchor{};
    button.GetWindowRect(&anchor);
    anchor = {anchor.left + 1, anchor.top + 1, anchor.right - 1, anchor.bottom - 1};
    // Folder before name: SetFolder replaces the entries that SelectByName searches. Without
    // force, an unchanged folder is not read again.
    SetFolder(folder, 0);
    SelectByName(chosen);
    ShowAt(anchor, openCompanion);
}

void CGesturePalette::ShowAt(const win::RECT& anchor, int openCompanion)
{
    m_anchorRect = anchor;
    Reposition();
    if (!openCompanion) {
        ShowWindow(win::SW_SHOW);
        SetCapture();
        return;
    }
    // In this mode the palette itself is hidden: OpenCompanion closes it, releasing the capture
    // just taken, and shows the companion.
    if (companion) {
        SetCapture();
        OpenCompanion();
    }
}

void CGesturePalette::Reposition()
{
    if (!m_created)
        return;
    win::RECT desk;
    win::GetWindowRect(win::GetDesktopWindow(), &desk);
    const win::RECT& a = m_anchorRect;
    // The palette opens towards the side with more room. On a desktop 1080 high, an anchor at
    // 900..920 has 900 above and 160 below, so the window ends at 900. Across, an anchor at
    // 100..120 of 1920 lines up on its left edge.
    const int top = a.top - desk.top < desk.bottom - a.bottom ? a.bottom : a.top - m_layout.windowHeight;
    const int left = a.left - desk.left < desk.right - a.right ? a.left : a.right - m_layout.windowWidth;
    SetWindowPos(nullptr, left, top, m_layout.windowWidth, m_layout.windowHeight,
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    Invalidate(TRUE);
}

void CGesturePalette::Close()
{
    if (GetCapture() == this)
        win::ReleaseCapture();
    if (m_hWnd)
        ShowWindow(win::SW_HIDE);
}

void CGesturePalette::OpenCompanion()
{
    Close();
    if (companion)
        companion->Show(nullptr, companionReturn);
}

void CGesturePalette::SelectByName(const std::string& gestureName)
{
    // No match leaves nothing selected. Entries that were not read are skipped, and no recipient
    // is notified.
    m_selection = -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->loaded && win::EqualsNoCase(m_entries[i]->gestureName, gestureName)) {
            m_selection = int(i);
            break;
        }
    if (m_hWnd)
        Invalidate(TRUE);
}

void CGesturePalette::ClearSelection()
{
    if (m_selection < 0)
        return;
    m_selection = -1;
    if (m_hWnd)
        Invalidate(TRUE);
    // Of the three recipients, only the transfer is called when a choice is cleared.
    if (m_transfer)
        m_transfer->SendGesture();
}

int CGesturePalette::GetSelectedName(std::string& out) const
{
    if (m_selection < 0)
        return 0;
    // This is the gesture's own name, while GetSelectedTitle gives the listed file name.
    out = m_entries[size_t(m_selection)]->gestureName;
    return 1;
}

int CGesturePalette::GetSelectedTitle(std::string& out) const
{
    if (m_selection < 0)
        return 0;
    out = m_entries[size_t(m_selection)]->fileName;
    return 1;
}

// The result is the lower-cased name without its extension, which suits CGesture::Load: that adds
// ".zxa" and ignores case. With equal gesture names the first in list order wins.
int CGesturePalette::FindGesture(const std::string& gestureName, std::string& fileName) const
{
    for (const auto& e : m_entries)
        if (e->loaded && win::EqualsNoCase(e->gestureName, gestureName)) {
            fileName = e->fileName;
            return 1;
        }
    return 0;
}
