/*
 * Copies the chat settings into fields when built, exchanges those with the controls, and writes
 * them back when the page is stored. Edits reach the settings in that last step, so leaving it out
 * drops them.
 */
#include "client/core/preferences/CPrefChatPage.h"

#include "client/core/app/CRarozedApp.h"
#include "platform/framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CPrefChatPage, CPrefLatePage)

namespace {

enum ChatPageControl
{
    kChatTimeStamps = 1238,
    kChatStartTalk = 1241,
    kChatLargeText = 1242,
    kChatEnterLeave = 1213,
    kChatBalloonShort = 1043, // Short, Medium, Long: one group
};

} // namespace

CPrefChatPage::CPrefChatPage(CRarozedApp& app) : CPrefLatePage(app, 577)
{
    const CAppSettings& settings = app.GetSettings();
    m_timeStamps = settings.TimeStamp;
    m_startTalk = settings.ShowStartTalk;
    m_largeText = settings.LargeText;
    m_enterLeave = settings.ShowEnterLeave;
    m_balloonTime = settings.BalloonTime;
}

void CPrefChatPage::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Check(pDX, kChatTimeStamps, m_timeStamps);
    win::DDX_Check(pDX, kChatStartTalk, m_startTalk);
    win::DDX_Check(pDX, kChatLargeText, m_largeText);
    win::DDX_Check(pDX, kChatEnterLeave, m_enterLeave);
    // The exchange takes the first button of the group and counts from it: with Medium selected
    // the field becomes 1. The three buttons must stay consecutive in the dialog's order for the
    // index to keep its meaning.
    win::DDX_Radio(pDX, kChatBalloonShort, m_balloonTime);
}

void CPrefChatPage::StoreSettings(CAppSettings& settings)
{
    settings.TimeStamp = m_timeStamps;
    settings.ShowStartTalk = m_startTalk;
    settings.LargeText = m_largeText;
    settings.ShowEnterLeave = m_enterLeave;
    settings.BalloonTime = m_balloonTime;
}
