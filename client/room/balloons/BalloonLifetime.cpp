/*
 * Turns the setting into ticks worth 3, 4.6 or 15 seconds.
 */
#include "client/room/balloons/BalloonLifetime.h"

int GetBalloonLifetime(int balloonTime)
{
    switch (balloonTime) {
    case 0:
        return 15;
    case 2:
        return 75;
    default:
        return 23;
    }
}
