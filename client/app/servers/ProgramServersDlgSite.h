#pragma once
// What the Community Servers dialog asks of the program: the application's list fonts.

#include "client/community/servers/IServersDlgSite.h"

class CRarozedApp;

class ProgramServersDlgSite : public IServersDlgSite
{
public:
    // The application outlives this object.
    explicit ProgramServersDlgSite(CRarozedApp& app) : m_app(app) {}

    win::HFONT ListFont(bool bold) override;

private:
    CRarozedApp& m_app;
};
