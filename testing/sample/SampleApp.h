#pragma once
// The sample's application object.

#include "platform/framework/CWinApp.h"

#include <string>

class CSampleApp : public win::CWinApp
{
public:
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
};
