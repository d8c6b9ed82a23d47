#pragma once
// The application's notice to a running buddy-list program (CRarozedApp::SendBuddyListConnect):
// the community, and a member name and password that the application fills when they are empty.

#include <string>

class IBuddyListNotice
{
public:
    virtual ~IBuddyListNotice() = default;
    virtual void SendBuddyListConnect(const std::string& community, const std::string& name,
                                      const std::string& password) = 0;
};
