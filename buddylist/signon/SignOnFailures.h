#pragma once
// How the sign-on controller answers each failure code: the string that explains it and what
// follows the explanation.

#include <cstdint>

enum class FailureShown
{
    Message,     // the heading (unless dropped) and the detail in a message box
    Nothing,     // no message at all
    TextAlone,   // the detail alone, never with a heading
    Registration // dialog 500's registration form instead of any message
};

struct SignOnFailure
{
    uint32_t detail = 0; // string id, 0 for none
    FailureShown shown = FailureShown::Message;
    bool heading = true;
    bool remember = true;
    bool signInAfter = false;
    bool retry = false;
};

SignOnFailure SignOnFailureFor(uint32_t code);
