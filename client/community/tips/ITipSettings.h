#pragma once
// What the tip manager keeps in the client's settings: the topic states' text and the show-tips
// flag that decides the tip at start-up.

#include <string>

class ITipSettings
{
public:
    virtual ~ITipSettings() = default;

    virtual std::string TipStatesText() const = 0;
    virtual void SetTipStatesText(const std::string& text) = 0;
    virtual bool ShowTipsFlag() const = 0;
    virtual void SetShowTipsFlag(bool show) = 0;
};
