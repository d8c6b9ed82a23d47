#pragma once
// The modal dialogs the sign-on controller opens: the sign-in dialog 209 and the two forms of
// the server-inaccessible dialog 500.

#include <cstdint>
#include <string>

struct SignInFields
{
    std::string member;
    std::string password;
    int32_t savePassword = 0;
    std::string community;
};

class ISignOnDialogs
{
public:
    virtual ~ISignOnDialogs() = default;

    virtual void ShowSignIn(const SignInFields& fields) = 0;
    // Form 0 asks the member to register, form 1 says the server cannot be reached; true when
    // the dialog ended with OK.
    virtual bool ShowServerInaccessible(int form) = 0;
};
