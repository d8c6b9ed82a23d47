#pragma once
// The client core's word filter, one for the whole program: the balloons mask their texts through
// it, and the chat input page's transcript lines go through FilterWords. Its switch is the
// place's (set by the login address), its words the server's list the application keeps.

#include "client/room/balloons/IChatWordFilter.h"

#include <string>

class CRarozedApp;

class ProgramWordFilter : public IChatWordFilter
{
public:
    // app outlives this object.
    explicit ProgramWordFilter(CRarozedApp& app) : m_app(app) {}

    // CPlace::IsFilterOn; off while there is no place.
    bool IsFilterOn() const override;
    // ApplyWordFilter: every listed word masked with "#", whatever the switch.
    void ApplyWordFilter(std::string& text) const override;
    // The text as the transcript shows it: masked while the switch is on.
    std::string FilterWords(const std::string& text) const;

private:
    CRarozedApp& m_app;
};
