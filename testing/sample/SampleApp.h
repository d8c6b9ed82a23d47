#pragma once
// The sample's application object.

#include "platform/framework/CWinApp.h"
#include "testing/support/SampleDisplay.h"

#include <string>

class CSampleApp : public win::CWinApp
{
public:
    CSampleApp();
    ~CSampleApp() override;

    // --dialog-snapshot=<file>, --sheet-snapshot=<file>: the settings dialog and the preferences
    // sheet open at start, save a picture of themselves and close with OK.
    std::string m_dialogSnapshot;
    std::string m_sheetSnapshot;
    // A picture the dialog or the sheet was to take, and whether it was taken (and OK closed it).
    void NoteSnapshot(bool taken);

    win::BOOL InitInstance() override;
    win::BOOL OnIdle(win::LONG lCount) override;
    int ExitInstance() override;
    const win::MessageMap* GetMessageMap() const override;

protected:
    void OnAppExit();

private:
    std::string m_snapshot; // --snapshot=<file>: save the window there once it is idle, then end
    bool m_snapshotTaken = false;
    bool m_snapshotFailed = false;
    // --display and --size=<w>x<h>.
    win::test::SampleDisplay m_display{640, 480};
};
