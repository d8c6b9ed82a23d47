/*
 * Holds the sheet and its pages, whose public members carry values both ways: the caller sets them
 * before DoModal and reads them after OK.
 */
#pragma once
// The sample's preferences: a property sheet of two pages.

#include "platform/framework/CPropertyPage.h"
#include "platform/framework/CPropertySheet.h"

#include <string>

class CSampleGeneralPage : public win::CPropertyPage
{
public:
    CSampleGeneralPage();
    int m_sounds = 1;
    int m_awayMinutes = 15; // 1..120
    void DoDataExchange(win::CDataExchange* pDX) override;
};

class CSampleColoursPage : public win::CPropertyPage
{
public:
    CSampleColoursPage();
    // Has to be one of the strings OnInitDialog puts in the list, or nothing can be selected for
    // it.
    std::string m_background = "Cream";
    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
};

class CSamplePrefSheet : public win::CPropertySheet
{
public:
    explicit CSamplePrefSheet(win::CWnd* pParent = nullptr);

    // The sheet's constructor registers the addresses of both pages, so they live inside the
    // sheet.
    CSampleGeneralPage m_general;
    CSampleColoursPage m_colours;
    std::string m_snapshot; // not empty: save a picture once shown, then press OK
    bool m_snapshotSaved = false;

    win::BOOL OnInitDialog() override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnSnapshot(win::WPARAM, win::LPARAM);
};
