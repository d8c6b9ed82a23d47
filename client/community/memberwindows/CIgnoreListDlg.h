#pragma once
// Ignore List (130), modal: the list box shows the ignore list; Add takes the edit's nickname
// unless it is listed already (letters folded as the list folds them), Remove and Remove All
// work on the box only. OK makes the box the new list, saves it and redraws the people list;
// Cancel keeps the list as it was.

#include "client/community/memberwindows/CIgnoreList.h"
#include "client/community/memberwindows/IIgnoreSite.h"
#include "platform/framework/CDialog.h"

#include <string>
#include <vector>

class CIgnoreListDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 130;
    static constexpr int kRemove = 1002, kList = 1003, kRemoveAll = 1004, kNameEdit = 1005, kAdd = 1006;

    CIgnoreListDlg(CIgnoreList& list, IIgnoreSite& site, win::CWnd* parent = nullptr);

    // The names in the dialog's list box, in order.
    static std::vector<std::string> BoxItems(win::HWND dialog);

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();

    CIgnoreList& m_list;
    IIgnoreSite& m_site;
};
