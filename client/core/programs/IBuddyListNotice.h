#pragma once
// The hand-over of a sign-on to a running buddy-list program (CRarozedApp::SendBuddyListConnect):
// the community host, and a member name and password that the application fills when they are
// empty and the host is its current server. The browser views and the place-address parsers
// call it.

#include <string>

class IBuddyListNotice
{
public:
    virtual ~IBuddyListNotice() = default;
    virtual void SendBuddyListConnect(const std::string& community, const std::string& name,
                                      const std::string& password) = 0;
};
