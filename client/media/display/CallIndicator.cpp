#include "client/media/display/CallIndicator.h"

namespace display {

DotColour IndicatorDotColour(int indicator, int dot)
{
    if (indicator == kIndicatorConnected)
        return DotColour::Green;
    if (indicator == kIndicatorNotConnected)
        return DotColour::Red;
    // One tick in 15 falls on no dot (the remainder 0).
    return indicator % (kIndicatorDots + 1) == dot ? DotColour::Green : DotColour::White;
}

int IndicatorDotX(int left, int width, int dot)
{
    return left + dot * (width / (kIndicatorDots + 1));
}

} // namespace display
