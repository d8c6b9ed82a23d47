#pragma once
// How long a chat balloon stays, in ticks of 200 ms, by the "BalloonTime" setting (0 short,
// 2 long, anything else medium).

int GetBalloonLifetime(int balloonTime);
