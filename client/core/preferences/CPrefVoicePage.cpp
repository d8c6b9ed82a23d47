/*
 * Keeps the call options in members that start as copies of the settings. The two choose buttons
 * put a picked wave file into both the member and its edit, through the base class. Nothing
 * reaches the settings until the base class's Apply reads the controls and calls StoreSettings, so
 * a chosen sound can still be changed or abandoned before that.
 */
#include "client/core/preferences/CPrefVoicePage.h"

#include "client/core/app/CRarozedApp.h"
#include "platform/controls/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"

IMPLEMENT_DYNAMIC(CPrefVoicePage, CPrefLatePage)

namespace {

enum VoicePageControl
{
    kVoiceIgnoreCalls = 1238,
    kVoicePlayRing = 1227,
    kVoiceRingSound = 1216,
    kVoiceChooseRing = 1219,
    kVoicePlayHangup = 1228,
    kVoiceHangupSound = 1218,
    kVoiceChooseHangup = 1221,
};

} // namespace

CPrefVoicePage::CPrefVoicePage(CRarozedApp& app) : CPrefLatePage(app, 575)
{
    const CAppSettings& settings = app.GetSettings();
    m_playRing = settings.PlayCallRing;
    m_ignoreCalls = settings.IgnoreAllCalls;
    m_ringSound = settings.CallRingSound;
    m_playHangup = settings.PlayCallHangup;
    m_hangupSound = settings.CallHangupSound;
}

void CPrefVoicePage::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kVoiceIgnoreCalls, m_ignoreCalls);
    win::DDX_Check(pDX, kVoicePlayRing, m_playRing);
    // The path is read back from the edit, so a name typed by hand counts as much as one picked in
    // the dialog.
    win::DDX_Text(pDX, kVoiceRingSound, m_ringSound);
    win::DDX_Check(pDX, kVoicePlayHangup, m_playHangup);
    win::DDX_Text(pDX, kVoiceHangupSound, m_hangupSound);
}

void CPrefVoicePage::StoreSettings(CAppSettings& settings)
{
    settings.PlayCallRing = m_playRing;
    settings.IgnoreAllCalls = m_ignoreCalls;
    settings.CallRingSound = m_ringSound;
    settings.PlayCallHangup = m_playHangup;
    settings.CallHangupSound = m_hangupSound;
}

void CPrefVoicePage::OnChooseRingSound()
{
    // Passing the edit's id along with the member keeps the two in step; otherwise the next
    // UpdateData would overwrite the choice with the old text.
    ChooseWaveFile(m_ringSound, kVoiceRingSound);
}

void CPrefVoicePage::OnChooseHangupSound()
{
    ChooseWaveFile(m_hangupSound, kVoiceHangupSound);
}

const win::MessageMap* CPrefVoicePage::GetMessageMap() const
{
    static const win::MessageMap map(
        CPrefLatePage::GetMessageMap(),
        {
            win::MapControl(win::BN_CLICKED, kVoiceChooseRing, &CPrefVoicePage::OnChooseRingSound),
            win::MapControl(win::BN_CLICKED, kVoiceChooseHangup, &CPrefVoicePage::OnChooseHangupSound),
        });
    return &map;
}
