#pragma once
// The frame's small modal questions: the idle question (432, closed by the frame when the member
// does not answer), the exit confirmation (153) and the switch to handed-over names (154). The
// last two store their "don't ask again" box in the settings: 153 on OK only, 154 on either
// answer.

#include "platform/framework/CDialog.h"

#include <string>

class CSettings;

class CIdleDialog : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 432;
    CIdleDialog() : win::CDialog(kTemplate) {}
    // The open question, for the frame to close; null while none is open.
    static CIdleDialog* Open();

protected:
    win::BOOL OnInitDialog() override;
    void PostNcDestroy() override;
};

class CConfirmExitDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 153;
    static constexpr int kDontAsk = 1119;
    explicit CConfirmExitDlg(CSettings& settings) : win::CDialog(kTemplate), m_settings(settings) {}

protected:
    void OnOK() override;

private:
    CSettings& m_settings;
};

class CSwitchSignOnDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 154;
    static constexpr int kQuestion = 1127, kDontAsk = 1119;
    CSwitchSignOnDlg(CSettings& settings, std::string question)
        : win::CDialog(kTemplate), m_settings(settings), m_question(std::move(question))
    {
    }

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void StoreBox();
    CSettings& m_settings;
    std::string m_question;
};
