#pragma once
// The people list: the current place as a tree on the icon list. The place's two containers are
// header rows, the groups open to their members, and the observer folder lists, on request, the
// people the server reports outside the list's part of the tree. Rows are keyed by the place's
// elements (never owned) or by the list's own nodes (owned, deleted when their row goes).
//
//     CPeopleList list(site);
//     list.Create(&page, 1025);
//     list.RebuildFromPlace();
//     list.AddMember(arrived);           // live changes as the place reports them
//     list.OnElementData(0, answer);     // the observers the server described

#include "client/community/people/CPeopleNode.h"
#include "client/community/people/IPeopleListSite.h"
#include "client/room/lists/CIconListView.h"
#include "resources/ZxStringIds.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class IAppState;
class IIgnoredMembers;
class ZxElement;
class ZxGroup;

class CPeopleList : public CIconListView
{
public:
    // Strings of the resource library.
    static constexpr int kStringStage = 340, kStringRoom = 445, kStringCorridor = 465,
                         kStringIgnored = kStrIgnored, kStringDisconnected = kStrDisconnected,
                         kStringOtherObservers = 519, kStringObservers = 520, kStringAudience = 521,
                         kStringObserving = 522, kStringChattingInPrivate = 523, kStringChattingHere = 524,
                         kStringEmpty = 544;
    // Bitmaps of the resource library.
    static constexpr int kGlyphBitmap = 278, kBitmapGroup = 275, kBitmapMember = 276, kBitmapOwnMember = 277,
                         kBitmapFolder = 279, kBitmapPair = 294, kBitmapRow = 356, kBitmapGameTable = 440;
    static constexpr win::COLORREF kIgnoredColour = 0x000000FF;
    // Children of described groups are listed to this depth below the folder.
    static constexpr int kMaxNodeDepth = 8;

    CPeopleList(IPeopleListSite& site, IAppState& app, const IIgnoredMembers& ignored);
    ~CPeopleList() override;

    // Creates the list window with its glyph and control id, in the place of the parent's control
    // of that id when it has one; 0 when it cannot be made.
    int Create(win::CWnd* parent, int controlId);

    // ---- filling ----
    void RebuildFromPlace();
    // Removes every row; with refill the tree is filled again.
    void Reset(bool refill);

    // ---- live changes ----
    void AddMember(ZxElement* element);
    void UpdateMember(ZxElement* element);
    void OnGroupCreated(ZxElement* element);
    // A described element: kind 0 lists observers, kind 21 goes to the seat map.
    void OnElementData(uint32_t kind, const ZxElementData& data);
    void RedrawMyRow();
    // A right click on a seat of the seat map: a described person gets the member menu, a person
    // of the place the menu of its row.
    void ShowMenuFor(const ZxElementData& data, bool described, int x, int y);
    bool IsAllowedToChat(uint32_t memberId) const;
    void SetAllowedToChat(uint32_t memberId, bool allowed);

    // ---- rows ----
    bool IsNode(uintptr_t key) const;
    CPeopleNode* ObserverFolder() const { return m_folder.get(); }
    // The text a row shows and sorts by (headers and suffixes aside).
    std::string GetRowText(uintptr_t key);
    bool IsIgnoredEntry(uintptr_t key);
    // The first element with the id below the place's second container, depth first.
    ZxElement* FindById(uint32_t id);

    // What a row looks like: text, icon (0 for none), colour; headers are padded to rowWidth with
    // measure telling a text's width.
    struct RowLook
    {
        std::string text;
        int icon = 0;
        bool header = false;
        std::optional<win::COLORREF> colour; // unset: as the icon list chose (black or grey)
        bool ignored = false;                // red text, also when selected
        bool holdsLocalRow = false;          // an auditorium row that holds the local member
    };
    RowLook LookOf(const CIconListItem* item, int rowWidth,
                   const std::function<int(const std::string&)>& measure);
    // Header texts grow by "_" until wider than the row, by at most rowWidth + 1 characters.
    static std::string PadHeader(std::string text, int rowWidth,
                                 const std::function<int(const std::string&)>& measure);

    // Where reply kind 21 goes in an auditorium while the seat map is open; empty drops it.
    std::function<void(const ZxElementData&)> seatMapRow;
    bool observersRequested = false;
    win::RECT myRowRect{};

    // ---- the icon list's operations ----
    void OnItemAdded(CIconListItem* item) override;
    int IsParentKey(uintptr_t key, uintptr_t candidateKey) override;
    // A row hangs under the row of its node's parent node, of its element's parent, or, for a node
    // without one while the application runs, of the place's second container.
    std::optional<uintptr_t> ParentKeyOf(uintptr_t key) override;
    int CompareKeys(uintptr_t key1, uintptr_t key2, int mode) override;
    // The first eight bytes of the row text folded as CompareKeys folds them; the folder's is
    // the highest, as it sorts last.
    uint64_t SortHint(uintptr_t key) override;
    // Fetches both elements and then both names ahead: in a room of thousands each lies
    // somewhere else in memory.
    void WillCompareKeys(uintptr_t before, uintptr_t after) override;
    // A row's key is its element or node: no two rows share one.
    bool KeysNameItemsAlone() const override { return true; }
    void OnItemRemoved(uintptr_t key) override;
    void DrawRow(win::HDC dc, win::RECT& text, CIconListItem* item) override;
    int OnSelectionChanged(int row) override;
    void OnExpand(CIconListItem* item) override;
    void OnCollapse(CIconListItem* item) override;
    void OnClick(CIconListItem* item, int x, int y) override;
    void OnDoubleClick(CIconListItem* item, int x, int y) override;
    void OnRightClick(CIconListItem* item, int x, int y) override;

private:
    static uintptr_t KeyOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }
    CPeopleNode* NodeOf(uintptr_t key) const;
    ZxGroup* List0();
    ZxGroup* List1();
    ZxMember* LocalMember();
    bool LocalIsInRoom();
    // AddItem with the new row's text worked out at most once for its comparisons.
    CIconListItem* AddRow(uintptr_t key, win::BOOL rebuild);
    bool IsIgnoredElement(const ZxElement& element);
    // Adds a node row under parent (not rebuilt) and keeps the node.
    CPeopleNode* AddNode(std::unique_ptr<CPeopleNode> node);
    void AddNodeChildren(CPeopleNode* node, const ZxElementData& data, int depth);
    void EnableList(bool enable);
    std::string HeaderText(uintptr_t key);
    std::string OwnerName(const ZxMember& owner);

    IPeopleListSite& m_site;
    IAppState& m_app;
    const IIgnoredMembers& m_ignored;
    std::unique_ptr<CPeopleNode> m_folder;
    std::unordered_map<uintptr_t, std::unique_ptr<CPeopleNode>> m_nodes;
    std::vector<uint32_t> m_allowedToChat;
    // The row AddRow is adding and its sort text once asked for.
    struct AddedRow
    {
        uintptr_t key = 0;
        std::optional<std::string> text;
    };
    AddedRow m_added;
};
