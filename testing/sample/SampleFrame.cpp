/*
 * Builds the sample's main window and carries settings between it and its modal windows.
 * OnCreateClient makes the status bar, the nested splitters and three coloured views, and the name
 * of the active view then feeds both the message pane and the indicator. OnSettings and
 * OnPreferences copy the frame's members into a fresh dialog or sheet and copy them back only
 * after OK.
 */
#include "testing/sample/SampleFrame.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CWinApp.h"
#include "testing/sample/SampleApp.h"
#include "testing/sample/SampleIds.h"
#include "testing/sample/SamplePrefSheet.h"
#include "testing/sample/SampleSettingsDlg.h"
#include "testing/sample/SampleView.h"

using namespace win;

namespace {

constexpr UINT kWhichPane = 1001;
constexpr UINT kIndicator = 1002;

} // namespace

const MessageMap* CSampleFrame::GetMessageMap() const
{
    static const MessageMap map(CFrameWnd::GetMessageMap(),
                                {
                                    MapCommand(kWhichPane, &CSampleFrame::OnWhichPane),
                                    MapCommand(kSettingsCommand, &CSampleFrame::OnSettings),
                                    MapCommand(kPreferencesCommand, &CSampleFrame::OnPreferences),
                                    MapUpdateCommandUI(kIndicator, &CSampleFrame::OnUpdateIndicator),
                                });
    return &map;
}

BOOL CSampleFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // The separator stands for the message pane that SetMessageText writes to; the second pane
    // gets its text from OnUpdateIndicator.
    static const UINT indicators[] = {ID_SEPARATOR, kIndicator};
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 2))
        return FALSE;
    // The order matters: the inner splitter is a child of the outer one and takes the control ID
    // of cell (0, 0), which is how the outer splitter finds it as its left pane. The views follow
    // once their splitters exist.
    if (!m_outer.CreateStatic(this, 1, 2) ||
        !m_inner.CreateStatic(&m_outer, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                              m_outer.IdFromRowCol(0, 0)) ||
        !m_inner.CreateView(0, 0, RUNTIME_CLASS(CSampleView), CSize(400, 260), pContext) ||
        !m_inner.CreateView(1, 0, RUNTIME_CLASS(CSampleView), CSize(400, 120), pContext) ||
        !m_outer.CreateView(0, 1, RUNTIME_CLASS(CSampleView), CSize(200, 400), pContext))
        return FALSE;
    // Ideal size first, then the minimum: the left column starts at 400 and collapses below 100.
    m_outer.SetColumnInfo(0, 400, 100);
    m_outer.SetColumnInfo(1, 0, 120);
    m_inner.SetRowInfo(0, 260, 60);
    struct Pane
    {
        CWnd* wnd;
        COLORREF colour;
        const char* name;
    };
    const Pane panes[] = {
        {m_inner.GetPane(0, 0), RGB(255, 255, 224), "Page"},
        {m_inner.GetPane(1, 0), RGB(224, 255, 224), "Chat"},
        {m_outer.GetPane(0, 1), RGB(224, 232, 255), "People"},
    };
    // The cast holds because all three panes were created from CSampleView's runtime class above.
    for (const Pane& p : panes) {
        auto* view = static_cast<CSampleView*>(p.wnd);
        view->m_colour = p.colour;
        view->m_name = p.name;
    }
    // The lower left pane starts active, so OnWhichPane would first report "The active pane is
    // Chat".
    SetActiveView(static_cast<CView*>(m_inner.GetPane(1, 0)));
    return TRUE;
}

void CSampleFrame::OnWhichPane()
{
    if (auto* view = static_cast<CSampleView*>(GetActiveView()))
        SetMessageText(("The active pane is " + view->m_name).c_str());
}

void CSampleFrame::OnUpdateIndicator(CCmdUI* pCmdUI)
{
    // With no active view the indicator is emptied, so it cannot keep the name of an earlier pane.
    auto* view = static_cast<CSampleView*>(GetActiveView());
    pCmdUI->SetText(view ? view->m_name.c_str() : "");
}

void CSampleFrame::OnSettings()
{
    auto* app = static_cast<CSampleApp*>(AfxGetApp());
    CSampleSettingsDlg dlg(this);
    dlg.m_name = m_name;
    dlg.m_lines = m_lines;
    dlg.m_snapshot = app->m_dialogSnapshot;
    INT_PTR result = dlg.DoModal();
    // Reported before the early return below, so that a dialog that ended without OK also counts
    // as a failed picture.
    if (!dlg.m_snapshot.empty())
        app->NoteSnapshot(result == IDOK && dlg.m_snapshotSaved);
    if (result != IDOK)
        return;
    m_name = dlg.m_name;
    m_lines = dlg.m_lines;
    // With the starting values this reads "Sample: 20 lines".
    SetMessageText((m_name + ": " + std::to_string(m_lines) + " lines").c_str());
}

void CSampleFrame::OnPreferences()
{
    auto* app = static_cast<CSampleApp*>(AfxGetApp());
    CSamplePrefSheet sheet(this);
    sheet.m_general.m_awayMinutes = m_awayMinutes;
    sheet.m_snapshot = app->m_sheetSnapshot;
    // DoModal returns only when the sheet has closed; the pages are members of the sheet, so their
    // values can still be read afterwards.
    INT_PTR result = sheet.DoModal();
    if (!sheet.m_snapshot.empty())
        app->NoteSnapshot(result == IDOK && sheet.m_snapshotSaved);
    if (result == IDOK)
        m_awayMinutes = sheet.m_general.m_awayMinutes;
}
