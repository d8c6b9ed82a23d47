#pragma once
// The own menu's face and flip items hand the choice on to the own avatar's face handling: face 1
// normal, 2 happy, 3 angry, 4 sad; axis 0 mirrors horizontally, 1 vertically.

class CMyselfWnd;

void ChooseOwnFace(CMyselfWnd& own, int face);
void ChooseOwnFlip(CMyselfWnd& own, int axis);
