#pragma once
// Where the broadcast page draws its picture in the image window: at its own size from the top
// left when it is smaller than the window both ways, otherwise shrunk to fit with its proportions
// kept. The factor is a real number and the pixel sizes are truncated, so that a picture much
// larger than the window still shows rather than collapsing to nothing.

#include "platform/framework/CRect.h"

win::CRect FitBroadcastPicture(int pictureWidth, int pictureHeight, const win::RECT& client);
