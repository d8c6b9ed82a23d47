#pragma once
// "People here:" of a conference window: the owner-drawn list box 1062 (fixed item height, no
// stored strings) subclassed. Each item's data is the list's own copy of its label: the
// participant's key name (the buddy-list display name), else the name. Labels are merged ignoring
// case, so two records with one label show once. The list draws, measures and deletes its items
// itself; its owner window hands it WM_MEASUREITEM and WM_DELETEITEM.

#include "buddylist/messages/ParticipantList.h"
#include "platform/controls/ListControls.h"
#include "platform/framework/CWnd.h"

#include <string>
#include <vector>

class CConfWnd;
class IConfFrame;

class CParticipantList : public win::CWnd
{
public:
    static constexpr win::UINT kMenu = 208;
    static constexpr win::UINT kSendMessage = 32815;
    static constexpr win::UINT kAdd = 32816;
    static constexpr win::COLORREF kSelectedText = win::RGB(0, 204, 0);
    static constexpr win::COLORREF kText = win::RGB(45, 17, 255);

    // The frame outlives the list.
    explicit CParticipantList(IConfFrame& frame) : m_frame(frame) {}

    static std::string LabelOf(const ParticipantRecord& record);

    void SetOwner(CConfWnd* owner) { m_owner = owner; }
    // Appended and selected unless an item has that label, ignoring case.
    void AddParticipant(const ParticipantRecord& record);
    // Deletes every item whose label no record of the list has any more, then selects the first.
    void DropLabelsWithout(const ParticipantList& records);
    void Clear();
    std::vector<std::string> Labels() const;
    // The selected item's label; empty when none is selected.
    std::string SelectedLabel() const;

    void MeasureItem(win::MEASUREITEMSTRUCT* measure);
    void DeleteItem(const win::DELETEITEMSTRUCT* deleted);
    win::BOOL ReflectDrawItem(win::DRAWITEMSTRUCT* draw) override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnRButtonDown(win::UINT flags, win::CPoint point) override;
    void OnLButtonDblClk(win::UINT flags, win::CPoint point) override;

private:
    void OnSendMessage();
    void OnAdd();
    int Count() const;
    const std::string* LabelAt(int index) const;

    IConfFrame& m_frame;
    CConfWnd* m_owner = nullptr;
};
