// The browser view class the client core chooses at start-up, with the program's detection of
// the external browser: the settings against the edition's default and the registered
// browser's version, then the real registry of a temporary home.

#include "client/browser/external/ExternalBrowserChoice.h"

#include "platform/profile/Profile.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Class = CRarozedApp::BrowserClass;

constexpr const char* kRegisteredBrowser = "/opt/browser/navigator";

// The program's answers: the edition's default, the detection, the embedded control that is
// always there. The flags it sets are noted in the kit's log.
class DetectingCommandUi : public coretest::RecordingCommandUi
{
public:
    DetectingCommandUi(CRarozedApp& app, ExternalBrowserChoice& choice, std::vector<std::string>& log,
                       const std::vector<std::string>& quiet)
        : RecordingCommandUi(log, quiet), m_app(app), m_choice(choice)
    {
    }
    bool NetscapeDefault() override { return editionDefault; }
    bool ExternalBrowserInstalled() override { return m_choice.Installed(m_app.GetSettings().Netscape_MAJOR_MIN); }
    bool BrowserControlAvailable() override { return true; }
    void SetExternalBrowserFlag() override
    {
        RecordingCommandUi::SetExternalBrowserFlag();
        m_choice.SetFlag();
    }

    bool editionDefault = false;

private:
    CRarozedApp& m_app;
    ExternalBrowserChoice& m_choice;
};

using ExternalBrowserChoiceTest = coretest::CoreTest;

TEST_F(ExternalBrowserChoiceTest, TheSettingsTheEditionsDefaultAndTheVersion)
{
    ASSERT_EQ(win::RegSetValue(win::HKEY_CLASSES_ROOT, kNetscapeServerKey, win::REG_SZ, kRegisteredBrowser, 0),
              win::LONG(win::ERROR_SUCCESS));
    std::optional<win::VersionInfo> version;
    ExternalBrowserChoice choice([&](const std::string& path) {
        return path == kRegisteredBrowser ? version : std::nullopt;
    });
    DetectingCommandUi ui(*app, choice, fakes.log, fakes.quiet);
    UsePlaceElements(fakes, &ui);
    const auto product = [](win::WORD major, win::WORD minor) {
        win::VersionInfo info;
        info.productVersion = {major, minor, 0, 0};
        return std::optional(info);
    };
    const std::string embedded = "MarkBrowserControlInUse()", external = "SetExternalBrowserFlag()";
    struct Case
    {
        int setting;
        bool editionDefault;
        std::optional<win::VersionInfo> version;
        Class expected;
        std::string marks;
    };
    const Case cases[] = {
        {0, false, product(4, 5), Class::IEBrowser, embedded},
        {1, false, product(4, 5), Class::NetscapeWWW, external},
        {0, true, product(4, 5), Class::NetscapeWWW, external},
        {1, true, product(4, 5), Class::NetscapeWWW, external},
        // Wanted, but too old, or without version: the embedded control.
        {1, false, product(4, 1), Class::IEBrowser, embedded},
        {0, true, product(4, 1), Class::IEBrowser, embedded},
        {1, true, std::nullopt, Class::IEBrowser, embedded},
        {1, false, product(3, 0), Class::NetscapeWWW, external},
    };
    for (const Case& c : cases) {
        app->GetSettings().Netscape = c.setting;
        ui.editionDefault = c.editionDefault;
        version = c.version;
        fakes.Take();
        EXPECT_EQ(app->ChooseBrowserClass(), c.expected) << c.setting << c.editionDefault << c.marks;
        EXPECT_EQ(fakes.Take(), c.marks) << c.setting << c.editionDefault;
    }
    // A raised minimum turns the 4.5 browser down.
    app->GetSettings().Netscape = 1;
    app->GetSettings().Netscape_MAJOR_MIN = 5;
    version = product(4, 5);
    EXPECT_EQ(app->ChooseBrowserClass(), Class::IEBrowser);
    // The start-up step that ends a running external browser finds none.
    EXPECT_FALSE(choice.EndProcess());
}

TEST_F(ExternalBrowserChoiceTest, TheRealRegistryOfTheHome)
{
    ExternalBrowserChoice choice;
    DetectingCommandUi ui(*app, choice, fakes.log, fakes.quiet);
    UsePlaceElements(fakes, &ui);
    app->GetSettings().Netscape = 1;
    EXPECT_EQ(app->ChooseBrowserClass(), Class::IEBrowser) << "nothing registered";
    EXPECT_FALSE(choice.Flag());

    // The fake's version block (4.5), read from its file on disk.
    ASSERT_EQ(win::RegSetValue(win::HKEY_CLASSES_ROOT, kNetscapeServerKey, win::REG_SZ, ZX_FAKE_EXTERNAL_BROWSER, 0),
              win::LONG(win::ERROR_SUCCESS));
    EXPECT_EQ(app->ChooseBrowserClass(), Class::NetscapeWWW);
    EXPECT_TRUE(choice.Flag());
}

} // namespace
