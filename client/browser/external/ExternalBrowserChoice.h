#pragma once
// The program's answers to the browser choice the client core makes at start-up
// (CRarozedApp::ChooseBrowserClass): whether a supported external browser is registered, the
// run's flag that pages show in the external browser, and the lookup of a running external
// browser to end, which finds none.

#include "client/browser/external/BrowserDetection.h"

#include <string>
#include <utility>

class ExternalBrowserChoice
{
public:
    explicit ExternalBrowserChoice(VersionSource versions = ReadVersionOnDisk) : m_versions(std::move(versions)) {}

    // minimumMajor is the setting "Netscape_MAJOR_MIN" of section "Browser".
    bool Installed(int minimumMajor)
    {
        std::string path;
        return IsSupportedBrowserVersion(path, minimumMajor, m_versions);
    }
    void SetFlag() { m_flag = true; }
    bool Flag() const { return m_flag; }
    // The lookup of a running external browser finds none (-1): nothing is ended, and the
    // answer is false.
    bool EndProcess() { return FindExternalBrowserProcess() != -1; }

private:
    VersionSource m_versions;
    bool m_flag = false;
};
