#pragma once
// "Auditorium Map" (363): modeless and at most one. The section chart and the rows panel side by
// side; the map asks the server for the occupants of the shown rows, lets the member pick a seat
// or a whole row and asks the server to seat the member there, offers the row menu (Join or
// Leave Row, and Speak Loud for stage members) and the member menu on occupied seats. It stays
// open after a request: the member's move closes it (Refresh), a refusal lets the member choose
// again (ClearSelection).
//
// The object deletes itself when its window is destroyed.
//
//     CAuditoriumMapDlg::Make(site, layout, looks);
//     if (CAuditoriumMapDlg* map = GetAuditoriumMapDlg())
//         map->OnRowInfo(description);           // each row description of reply kind 21

#include "client/community/dialogs/SingleModelessDialog.h"
#include "client/community/seating/CRowSeats.h"
#include "resources/ZxStringIds.h"

#include <memory>

class CAuditoriumLayout;
class CRowsPanel;
class CSectionChart;
class IAuditoriumMapSite;
class ZxElementData;

class CAuditoriumMapDlg : public SingleModelessDialog<CAuditoriumMapDlg>
{
public:
    static constexpr win::UINT kTemplate = 363;
    static constexpr int kChoose = 1004, kLocate = 1005;
    static constexpr int kWidth = 580, kHeight = 350;
    static constexpr win::UINT kRowMenu = 358, kCmdLeaveOrJoinRow = 32839, kCmdSpeakLoud = 32842,
                               kCmdLocate = 32810;
    static constexpr win::WORD kBackground = 465, kSectionCursor = 464;
    static constexpr unsigned kStringChooseThis = 1318, kStringSeat = 1320, kStringLeaveRow = 400,
                              kStringJoinRow = kStrJoinRow, kStringSpeakLoud = kStrSpeakLoud,
                              kStringAbleToSpeak = kStrAbleToSpeak;
    // Choose's word for a whole row (the edition has no string of it).
    static constexpr const char* kRowWord = "&Row";
    // The row-detail request (session message 21): its kind and constant arguments.
    static constexpr uint32_t kRowDetailKind = 21, kRowDetailWithSelf = 1, kRowDetailLast = 0;
    static constexpr uint16_t kRowDetailValue = 2;
    // The flag of the seat and row requests.
    static constexpr uint16_t kSeatRequestFlag = 1;
    static constexpr uint16_t kSpeakingRowsAttribute = 22;

    // Makes and shows the map over the layout (reloaded from the site's place); false when it
    // could not be made.
    static bool Make(IAuditoriumMapSite& site, CAuditoriumLayout& layout, SeatLookSource looks);

    // A row description that came with reply kind 21.
    void OnRowInfo(const ZxElementData& description);
    // The own member moved: after a request the map has done its work and closes.
    void Refresh();
    // A request was refused: the member may choose again.
    void ClearSelection();

    ~CAuditoriumMapDlg() override;

    // ---- what tests read ----
    bool IsBusy() const { return m_busy; }
    bool IsRequestSent() const { return m_requestSent; }
    int Outstanding() const { return m_outstanding; }
    CSectionChart& Chart() { return *m_chart; }
    CRowsPanel& Panel() { return *m_panel; }

protected:
    CAuditoriumMapDlg(IAuditoriumMapSite& site, CAuditoriumLayout& layout, SeatLookSource looks);

    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    void OnCancel() override;
    void OnOK() override;
    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC* pDC) override;
    void OnSize(win::UINT nType, int cx, int cy) override;
    void OnMouseMove(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonDown(win::UINT nFlags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT nFlags, win::CPoint point) override;
    void OnRButtonDown(win::UINT nFlags, win::CPoint point) override;
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;
    void OnEnterIdle(win::UINT nWhy, win::CWnd* pWho) override;
    void PostNcDestroy() override;
    // The row menu while it is open (tests read it here).
    virtual void OnMenuShown(win::HMENU) {}

private:
    // ---- start and requests ----
    void Reload();
    void ShowSection(int section);
    void RequestRows();
    void SetChooseCaption(bool seat);
    void EnableChoose(bool enable);
    void SetDefaultButton(int id);
    void OnChoose();
    void OnLocate();
    bool IsMySection() const;

    // ---- mouse ----
    // True when the click selected a panel cell.
    bool Click(win::CPoint point);
    void ShowTip(win::CPoint point, const std::string& text);
    void HideTip(bool cancel);
    void Capture();
    void ShowCursor(win::HCURSOR cursor);

    // ---- the row menu ----
    void ShowRowMenu(int row, win::CPoint point);
    void OnLeaveOrJoinRow();
    void OnSpeakLoud();

    void InvalidateRowSpan(int row);

    IAuditoriumMapSite& m_site;
    CAuditoriumLayout& m_layout;
    std::unique_ptr<CSectionChart> m_chart;
    std::unique_ptr<CRowsPanel> m_panel;
    int m_outstanding = 0;
    bool m_busy = false;
    bool m_requestSent = false;
    bool m_captured = false;
    bool m_tipShown = false;
    win::HCURSOR m_arrowCursor = nullptr, m_waitCursor = nullptr, m_sectionCursor = nullptr;
    win::HCURSOR m_cursor = nullptr;
    const CRowSeats* m_menuRow = nullptr;
    win::HMENU m_openMenu = nullptr;

    // The last hovered section and cell, shared by every map of the run.
    static inline int s_hoverSection = -1, s_hoverRow = -1, s_hoverSeat = -1;
};

// The open map, null when none.
CAuditoriumMapDlg* GetAuditoriumMapDlg();
