#pragma once
// The client core's word filter as the balloons see it: its switch (on while the login address
// asked for it) and the masking of listed words with "#".

#include <string>

class IChatWordFilter
{
public:
    virtual ~IChatWordFilter() = default;
    virtual bool IsFilterOn() const = 0;
    virtual void ApplyWordFilter(std::string& text) const = 0;
};
