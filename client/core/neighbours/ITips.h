#pragma once
// The tips of the day (CTipManager): a topic's tip, shown once unless forced.

class ITips
{
public:
    virtual ~ITips() = default;

    virtual void ShowTip(int topic, bool forced) = 0;
};
