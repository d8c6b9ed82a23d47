#pragma once
// The windows the instant-message manager keeps, as it talks to them: message windows
// (conversation, conference and chat-room windows) and Send Message windows. The windows
// themselves plug in through IIMWindowFactory.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A line a conversation hands over when it turns into a conference.
struct QueuedLine
{
    std::string name;
    std::string text;
    uint32_t colour = 0;
};

class IMessageWindow
{
public:
    virtual ~IMessageWindow() = default;
    virtual bool Create(uint32_t member, const std::string& name) = 0;
    virtual void Activate() = 0;
    virtual void Close() = 0;
    // Only conversation and conference windows report their rectangle.
    virtual bool GetPlacement(win::RECT& placement) = 0;
    virtual void HandOverConference(std::vector<QueuedLine>& lines) = 0;
    virtual void ShowLine(const std::string& name, const std::string& text, uint32_t colour) = 0;
    virtual void AddMessage(const std::string& name, const std::string& text, bool outgoing) = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void SetTopMost(bool topMost) = 0;
    virtual void MoveTo(int x, int y) = 0;
};

class ISendWindow
{
public:
    virtual ~ISendWindow() = default;
    virtual bool Create() = 0;
    virtual void Activate() = 0;
    virtual void Close() = 0;
    virtual void SetTopMost(bool topMost) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // The answer to the window's member lookup: the member, or 0 when none matched.
    virtual void OnLookupResult(uint32_t member, const std::string& memberName) = 0;
};

class IIMWindowFactory
{
public:
    virtual ~IIMWindowFactory() = default;
    // conversation: a one-to-one conversation window made with the argument (the sender is a
    // buddy); otherwise the chat-room window.
    virtual std::unique_ptr<IMessageWindow> CreateMessageWindow(bool conversation, bool buddy) = 0;
    virtual std::unique_ptr<ISendWindow> CreateSendWindow(uint32_t member, const std::string& displayName,
                                                          const std::string& memberName) = 0;
};
