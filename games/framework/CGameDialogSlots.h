#pragma once
// A game's modeless message dialogs, at most one open per dialog id: opening one closes the open
// one of its id, and a dialog leaves its slot when its window is gone.
//
//     m_dialogs.Open(new CGameMessageDlg(204, Board()), game);
//     m_dialogs.Close(203);

#include <map>

class CGame;
class CGameMessageDlg;

class CGameDialogSlots
{
public:
    CGameDialogSlots() = default;
    CGameDialogSlots(const CGameDialogSlots&) = delete;
    CGameDialogSlots& operator=(const CGameDialogSlots&) = delete;
    ~CGameDialogSlots() { CloseAll(); }

    // Takes the dialog (it deletes itself with its window); false when no window could be made.
    bool Open(CGameMessageDlg* dialog, CGame& game);
    void Close(int id);
    void CloseAll();
    CGameMessageDlg* Find(int id) const;
    bool IsOpen(int id) const { return Find(id) != nullptr; }

private:
    std::map<int, CGameMessageDlg*> m_open;
};
