#pragma once
// The scripted web-browser control for tests: the same dispatch members, events and window as
// the Chromium control, with no browser behind it. A test puts it under CLSID_WebBrowser
// (Install), lets the code under test create it, then scripts its events (reading back whether
// the sink cancelled a navigation) and its answers to LocationURL and LocationName, and reads
// the member calls it recorded. Its window is painted white, so pictures of a host stay fixed.

#include "platform/browser/WebBrowserObject.h"

#include <vector>

namespace win::browser {

class FakeWebBrowser final : public WebBrowserObject
{
public:
    struct Call
    {
        DISPID id;
        std::string url; // Navigate's
        LONG flags = 0;  // Navigate's

        friend bool operator==(const Call&, const Call&) = default;
    };

    // Puts the fake under CLSID_WebBrowser in the built-in class table; Uninstall puts the
    // Chromium control back.
    static void Install();
    // Also stops answering loads.
    static void Uninstall();
    // On: every address a fake is asked to load is reached a moment later (a posted message),
    // with the whole series of a load and the address as its title, as a page server that
    // answers everything would; for tests of a whole program whose pages nobody scripts.
    static void AnswerLoads(bool on);
    // The fake made last (null when none lives).
    static FakeWebBrowser* Latest();

    static HRESULT Create(REFIID riid, void** object);

    const std::vector<Call>& calls() const { return m_calls; }
    void SetLocation(const std::string& url, const std::string& name)
    {
        m_url = url;
        m_name = name;
    }

    // What the control would raise for a page reached at url with title: the whole series of a
    // load; false when the sink cancelled it at BeforeNavigate2 (nothing further is raised).
    bool ScriptLoad(const std::string& url, const std::string& title);
    // The events one by one; the "before" ones answer whether the sink cancelled.
    using WebBrowserObject::events;

    FakeWebBrowser();
    ~FakeWebBrowser() override;

private:
    HRESULT Navigate(const std::string& url, LONG flags) override;
    HRESULT Refresh() override;
    HRESULT Stop() override;
    std::string LocationName() override;
    std::string LocationURL() override;
    LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<Call> m_calls;
    std::vector<std::string> m_loadsToAnswer;
    std::string m_url;
    std::string m_name;
};

} // namespace win::browser
