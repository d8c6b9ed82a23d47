#pragma once
// A link the program's root gives a site to an object made after it (where the two need each
// other): set once when the guard is made and cleared when it goes, so that no link is set
// without being cleared or outlives what it names.

template <class Site, class Links>
class ProgramLinkGuard
{
public:
    using Setter = void (Site::*)(Links);

    ProgramLinkGuard(Site& site, Setter set, Links links) : m_site(site), m_set(set) { (m_site.*m_set)(links); }
    ~ProgramLinkGuard() { (m_site.*m_set)(Links{}); }
    ProgramLinkGuard(const ProgramLinkGuard&) = delete;
    ProgramLinkGuard& operator=(const ProgramLinkGuard&) = delete;

private:
    Site& m_site;
    Setter m_set;
};
