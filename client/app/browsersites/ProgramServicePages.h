#pragma once
// The application's bookkeeping of the service frame's pages: the three service pages of the
// sign-on values (1002, 1011, 1012), and the last visited service page, which the Directory
// command opens again.

#include "client/browser/frames/IServicePageLog.h"

class CRarozedApp;

class ProgramServicePages : public IServicePageLog
{
public:
    explicit ProgramServicePages(CRarozedApp& app) : m_app(app) {}

    std::vector<std::string> ServicePages() override;
    void SetLastUrl(const std::string& address) override;

private:
    CRarozedApp& m_app;
};
