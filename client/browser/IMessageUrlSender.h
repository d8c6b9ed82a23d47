#pragma once
// The application's hand-over of a "zxmsg" link's text (CRarozedApp::SendMessageUrl): it keeps
// the text and looks it up on the server.

#include <string>

class IMessageUrlSender
{
public:
    virtual ~IMessageUrlSender() = default;
    virtual void SendMessageUrl(const std::string& text) = 0;
};
