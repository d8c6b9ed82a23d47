#pragma once
// The preference sheet (kCmdPreferences): seven pages, each copying its settings when the sheet is
// built. OK checks the General page, lets the other pages read their controls, then applies the
// pages in a fixed order, each applied page saving the settings file, and hands the emoticon
// settings to the main chat pane; Cancel changes nothing. General and Emoticons are made when
// the sheet opens, the others when the user first selects them (and only those store anything).

#include "client/core/preferences/CPrefAvatarPage.h"
#include "client/core/preferences/CPrefChatPage.h"
#include "client/core/preferences/CPrefEmoticonsPage.h"
#include "client/core/preferences/CPrefGeneralPage.h"
#include "client/core/preferences/CPrefGesturePage.h"
#include "client/core/preferences/CPrefIMPage.h"
#include "client/core/preferences/CPrefVoicePage.h"
#include "platform/framework/CPropertySheet.h"

class CRarozedApp;

class CPrefDlg : public win::CPropertySheet
{
    DECLARE_DYNAMIC(CPrefDlg)

public:
    CPrefDlg(CRarozedApp& app, win::CWnd* pParentWnd);

    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;
    win::BOOL OnInitDialog() override;

    CPrefGeneralPage m_general;
    CPrefEmoticonsPage m_emoticons;
    CPrefGesturePage m_gestures;
    CPrefVoicePage m_voice;
    CPrefIMPage m_ims;
    CPrefAvatarPage m_avatars;
    CPrefChatPage m_chat;

private:
    // Hides the standard button hidden and moves shown into its place, keeping shown's size.
    void TakeButtonPlace(int hidden, int shown);
    // The OK sequence before the sheet closes; false when the General page refused.
    bool ApplyPages();

    CRarozedApp& m_app;
};
