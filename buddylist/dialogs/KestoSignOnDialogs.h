#pragma once
// The sign-on controller's dialogs in the program: Sign In (209) and Server Inaccessible (500),
// modal, on the one main frame.

#include "buddylist/signon/ISignOnDialogs.h"

class KestoSignOnDialogs : public ISignOnDialogs
{
public:
    void ShowSignIn(const SignInFields& fields) override;
    bool ShowServerInaccessible(int form) override;
};
