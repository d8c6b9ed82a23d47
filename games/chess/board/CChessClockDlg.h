#pragma once
// The clock dialog (187): the time controls as radios and a custom number of minutes. Editable
// only for the leader before the game's first move; read-only it hides Cancel, locks the edit and
// keeps the radios on the setting. OK answers with the preset code (see CChessGame::PresetCode);
// a negative custom number is refused and the dialog stays open.

#include "games/framework/CGameMessageDlg.h"

#include <cstdint>

class CChessClockDlg final : public CGameMessageDlg
{
public:
    static constexpr int kDialogId = 187;
    static constexpr int kNoClockRadio = 1000;
    static constexpr int kActiveRadio = 1001;
    static constexpr int kRapidRadio = 1002;
    static constexpr int kCustomRadio = 1003;
    static constexpr int kCompetition30Radio = 1004;
    static constexpr int kBlitzRadio = 1005;
    static constexpr int kCompetition40Radio = 1006;
    static constexpr int kCustomEdit = 1007;

    CChessClockDlg(win::CWnd* parent, int32_t presetCode, bool editable);

    bool IsEditable() const { return m_editable; }
    int SelectedRadio() const { return m_selected; }
    // The code OK answered with.
    int32_t ChosenCode() const { return m_chosen; }

    static int RadioOfCode(int32_t presetCode);

protected:
    const win::MessageMap* GetMessageMap() const override;
    win::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnRadio(win::UINT id);
    void OnCustomFocus();
    void OnCustomChange();

    int32_t m_code;
    bool m_editable;
    int m_selected = kNoClockRadio;
    int32_t m_chosen = 0;
};
