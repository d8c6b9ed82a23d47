#pragma once
// A conference window as the instant-message manager sees it when a conversation hands its lines
// and its notice over: only the lines reach the window.

#include "buddylist/conference/IConfWindow.h"
#include "buddylist/im/IMessageWindow.h"

class ConfWindowLines : public IMessageWindow
{
public:
    explicit ConfWindowLines(IConfWindow& window) : m_window(window) {}

    void ShowLine(const std::string& name, const std::string& text, uint32_t colour) override
    {
        m_window.ShowLine(name, text, colour);
    }
    void ShowNotice(const std::string& text) override { m_window.ShowNotice(text); }
    void AddMessage(const std::string& name, const std::string& text, bool outgoing) override
    {
        m_window.AddMessage(name, text, outgoing);
    }

    bool Create(uint32_t, const std::string&) override { return true; }
    void Activate() override {}
    void Close() override {}
    bool GetPlacement(win::RECT& placement) override { return m_window.GetPlacement(placement); }
    void HandOverConference(std::vector<QueuedLine>&) override {}
    void SetTopMost(bool) override {}
    void MoveTo(int, int) override {}

private:
    IConfWindow& m_window;
};
