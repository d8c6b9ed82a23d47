#pragma once
// The Locate dialog, as the command opens it and the place offers it the answers to numbered
// requests.

#include <cstdint>

class TmblList;

class ILocateDialog
{
public:
    virtual ~ILocateDialog() = default;

    // Brings the open one to the top, else creates it.
    virtual void ShowLocateDialog() = 0;
    // The open Locate dialog's pending request is this number: it shows the result.
    virtual bool OfferSearchResult(uint32_t number, const TmblList& list) = 0;
};
