#pragma once
// Locate (109): searches the community's members by name and acts on a found one. Modeless and at
// most one; it deletes itself when its window is destroyed. Collapsed it shows the search part
// only; the first answer expands it, with a sizing border, the result list and a status bar.
//
// The search is the place's numbered request; an answer is taken only while its number is the
// search under way, so one that comes after Stop, New Search or for another request is not
// shown. Go to Place follows GoToPlacePlan; the staff's requests go through MemberModeration.

#include "client/community/dialogs/SingleModelessDialog.h"
#include "client/community/locate/CLocateList.h"
#include "client/room/bars/CScrollStatusBar.h"

#include <cstdint>
#include <memory>
#include <string>

class ILocateSite;
class IIgnoredMembers;
class IMessageBoxes;
class IModalState;
class IRoomApp;
class TmblList;
class ZxMemberLocation;

class CLocateDlg : public SingleModelessDialog<CLocateDlg>
{
public:
    static constexpr win::UINT kTemplate = 109;
    static constexpr int kSearchText = 1024, kLocate = 1, kExactMatch = 1026, kCaseSensitive = 1027, kList = 1028,
                         kSendIm = 1030, kGoToPlace = 1031, kViewIdentity = 1033, kStop = 1002, kNewSearch = 1003;
    // The longest name looked for, in bytes.
    static constexpr size_t kSearchLimit = 60;
    static constexpr int kStatusBarHeight = 20;

    // Brings the open one to the top, or makes one over the site and the services (which outlive
    // it).
    static void Show(ILocateSite& site, IMessageBoxes& boxes, IRoomApp& app, const IIgnoredMembers& ignored,
                     IModalState& modal);

    // The place's answer to a numbered request: taken (true) when it answers the search under way.
    bool OnSearchResult(uint32_t number, const TmblList& list);

    bool Expanded() const { return m_expanded; }
    uint32_t RequestId() const { return m_requestId; }
    CLocateList& List() { return m_list; }
    CScrollStatusBar& StatusBar() { return m_statusBar; }
    // The heights of the window folded and unfolded.
    int CollapsedHeight() const;
    int ExpandedHeight() const;

protected:
    CLocateDlg(ILocateSite& site, IMessageBoxes& boxes, IRoomApp& app, const IIgnoredMembers& ignored,
               IModalState& modal);
    ~CLocateDlg() override;

    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(win::UINT nType, int cx, int cy) override;
    const win::MessageMap* GetMessageMap() const override;

private:
    friend class SingleModelessDialog<CLocateDlg>;

    void SetHeight(int height);
    void SetSizingBorder(bool on);
    void EnableItem(int id, bool enable);
    void EnableMemberButtons(bool enable);
    void OnSelect();
    void OnStop();
    void OnNewSearch();
    void OnGoToPlace();
    void OpenContextMenu(const ZxMemberLocation& member, int x, int y);
    // The commands on a found member: the buttons' on the selected row, the menu's on its row.
    void RunOnSelected(win::UINT command);
    void RunOnMenuMember(win::UINT command);
    void Run(win::UINT command, const ZxMemberLocation& member);
    void ShowIdentity(const ZxMemberLocation& member);
    void Call(const ZxMemberLocation& member);
    void ToggleIgnore(const ZxMemberLocation& member);
    void Moderate(win::UINT command, const ZxMemberLocation& member);
    void Close();

    ILocateSite& m_site;
    IMessageBoxes& m_boxes;
    const IIgnoredMembers& m_ignored;
    IModalState& m_modal;
    bool m_expanded = false;
    CLocateList m_list;
    CScrollStatusBar m_statusBar;
    uint32_t m_requestId = 0;
    std::unique_ptr<ZxMemberLocation> m_menuMember;
    int m_caseSensitive = 0;
    int m_exactMatch = 0;
    std::string m_text;
    int m_locateBottom = 0;
};
