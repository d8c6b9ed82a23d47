#pragma once
// The modeless "Tip of the Day" dialog (325): the tip panel, the topic's check box, "&Next Tip"
// and "&Close". Its window is made as the object is; the tip manager owns the object and the
// window goes when the member closes it or the object is deleted.

#include "client/community/tips/TipTable.h"
#include "client/room/buttons/CPictureButton.h"
#include "platform/framework/CDialog.h"

class CTipManager;
class IRoomApp;

class CTipDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 325;
    static constexpr int kTipArea = 1136, kNextTip = 1138, kCheckBox = 1141;

    // The manager and the application outlive the dialog.
    CTipDlg(CTipManager& manager, IRoomApp& app);
    ~CTipDlg() override;

    // The tip's texts and picture; the title and the check box's text only when the string
    // tables hold them. The check box shows whether the topic is wanted.
    void PutTip(const TipEntry& tip, bool enabled);

    const CPictureButton& TipArea() const { return m_tipArea; }
    const TipEntry& Tip() const { return m_tip; }

protected:
    win::BOOL OnInitDialog() override;
    // "&Close": the check box is the topic's choice.
    void OnOK() override;
    // Escape and the caption's close box close without a choice.
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnNextTip();
    void StoreCheckBox();

    CTipManager& m_manager;
    CPictureButton m_tipArea;
    TipEntry m_tip{};
};
