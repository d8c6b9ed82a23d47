#pragma once
// The running dots of the call and transfer dialogs: 14 dots across the indicator's rectangle, a
// green one running left to right every 15 ticks of 250 ms; all green once connected, all red
// when not connected.

namespace display {

constexpr int kIndicatorDots = 14;
constexpr int kIndicatorConnected = -1;
constexpr int kIndicatorNotConnected = -2;
constexpr int kDotDiameter = 8;

enum class DotColour { White, Green, Red };

// The colour of dot 1 to 14 for the indicator's value (ticks since opening, or -1 / -2).
DotColour IndicatorDotColour(int indicator, int dot);

// The centre's x of dot 1 to 14 in a rectangle from left of the given width.
int IndicatorDotX(int left, int width, int dot);

} // namespace display
