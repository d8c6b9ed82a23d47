#pragma once
// The rules dialog (204): the leader's three options as check boxes. Editable, OK hands the boxes'
// options to the hook; read-only, the boxes are disabled, the title says the leader has set the
// rules and Cancel is hidden.

#include "games/checkers/model/CheckersCodes.h"
#include "games/framework/CGameMessageDlg.h"

#include <functional>

class CCheckersRulesDlg final : public CGameMessageDlg
{
public:
    static constexpr int kStepBackwardsBox = 201;
    static constexpr int kCaptureBackwardsBox = 202;
    static constexpr int kFlyingKingsBox = 203;

    CCheckersRulesDlg(win::CWnd* parent, const CheckersOptions& options, bool editable,
                      std::function<void(const CheckersOptions&)> confirmed);

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CheckersOptions m_options;
    bool m_editable;
    std::function<void(const CheckersOptions&)> m_confirmed;
};
