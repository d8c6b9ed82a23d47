#pragma once
// How a window the stage puts up unasked (a vote) comes onto the screen: without taking the
// activation, and under every other window of the program that stands over its owner, so that a
// click or a key the member aims at an open dialog still reaches that dialog. The member takes the
// newcomer up with a click when ready.

#include "platform/base/WinTypes.h"

void ShowUnasked(win::HWND window);
