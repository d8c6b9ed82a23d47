#pragma once
// The Locate dialog as the place offers it the answers to numbered requests.

#include <cstdint>

class TmblList;

class ILocateAnswers
{
public:
    virtual ~ILocateAnswers() = default;

    // The open Locate dialog's pending request is this number: it shows the result.
    virtual bool OfferSearchResult(uint32_t number, const TmblList& list) = 0;
};
