/*
 * Gives each settings test a CAppSettings record wired to a private INI file and to fakes whose
 * answers the test sets through public fields. SetUp checks that the home folder exists and then
 * calls Attach, which hands the record the addresses of the fakes and the INI path. A test can
 * pass a second record to Attach to share the same file and neighbours. WriteIni and ReadIni reach
 * the file directly, past the record.
 */
#pragma once
// A settings record in a home folder of its own (ZX_HOME points at a fresh folder, so the INI
// file and the registry store start empty), with recording stand-ins for its neighbours.

#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/IEditionSource.h"
#include "client/core/settings/IInputPaneHost.h"
#include "client/core/settings/IScreenSize.h"
#include "testing/support/TempFolder.h"
#include "tests/client/core/settings/FakeAppState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class FakeScreen : public IScreenSize
{
public:
    int width = 1024;
    int height = 768;
    int GetScreenWidth() override { return width; }
    int GetScreenHeight() override { return height; }
};

class FakeEdition : public IEditionSource
{
public:
    // An index missing from this map, such as 14, yields an empty string, so a test that needs
    // another string adds it here first.
    std::map<unsigned, std::string> editionStrings = {
        {10, "chat.example.net"}, {11, "chat.example.net"}, {12, "VOzeda"}, {13, "www.example.net"}};
    std::map<unsigned, std::string> strings = {
        {493, "Not accepting IMs at this time."}, {528, "'s "}, {444, "tour"}};
    int sendFile = 1;
    std::vector<std::string> calls;

    std::string GetEditionString(unsigned index) override
    {
        // The call is logged before the lookup, so a request for an unknown index shows up in
        // calls as well.
        calls.push_back("GetString " + std::to_string(index));
        auto it = editionStrings.find(index);
        return it == editionStrings.end() ? std::string() : it->second;
    }
    std::string LoadString(unsigned id) override
    {
        calls.push_back("LoadString " + std::to_string(id));
        auto it = strings.find(id);
        return it == strings.end() ? std::string() : it->second;
    }
    int GetSendFile() override
    {
        calls.push_back("GetSendFile");
        return sendFile;
    }
    int useAvatarService = 0;
    int IsUseAvatarService() override
    {
        calls.push_back("IsUseAvatarService");
        return useAvatarService;
    }
};

class FakeInputPaneHost : public IInputPaneHost
{
public:
    bool hasTabHost = false;
    int transcriptTop = 0, parentFrame = 0, header = 0, input = 0;
    bool HasTabHost() override { return hasTabHost; }
    int GetTranscriptTop() override { return transcriptTop; }
    int GetParentFrameHeight() override { return parentFrame; }
    int GetHeaderHeight() override { return header; }
    int GetInputHeight() override { return input; }
};

class SettingsFixture : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so settings goes first, while the fakes whose
    // addresses it was given and the home folder still exist. Keep settings last and the folder
    // first.
    win::test::TempHome folder{"zxcore"};
    FakeScreen screen;
    FakeEdition edition;
    FakeAppState app;
    FakeInputPaneHost panes;
    CAppSettings settings;

    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once, so no record is attached to an INI path that would
        // begin at the root folder.
        ASSERT_FALSE(folder.path().empty());
        Attach(settings);
    }

    void Attach(CAppSettings& record)
    {
        record.SetScreenSize(&screen);
        record.SetEditionSource(&edition);
        record.SetAppState(&app);
        record.SetInputPaneHost(&panes);
        record.SetIniFileName(IniPath());
    }

    std::string Home() const { return folder.path() + "/"; }
    std::string IniPath() const { return folder.path() + "/kivrooms.ini"; }

    void WriteIni(const std::string& text) const { folder.write("kivrooms.ini", text); }
    std::string ReadIni() const
    {
        // Binary mode keeps the line ends as they were stored, so tests can compare exact bytes. A
        // file that does not exist reads as an empty string.
        std::ifstream in(IniPath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};
