/*
 * Scales a picture by one common factor, the larger of its two overshoots, so that neither side
 * leaves the client area.
 */
#include "client/room/tabs/BroadcastImageFit.h"

#include <algorithm>

win::CRect FitBroadcastPicture(int pictureWidth, int pictureHeight, const win::RECT& client)
{
    const int clientWidth = client.right - client.left;
    const int clientHeight = client.bottom - client.top;
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return win::CRect(client.left, client.top, client.left, client.top);
    // An empty client area also ends here, which keeps the divisions below from dividing by zero.
    if ((pictureWidth < clientWidth && pictureHeight < clientHeight) || clientWidth <= 0 || clientHeight <= 0)
        return win::CRect(client.left, client.top, client.left + pictureWidth, client.top + pictureHeight);
    // A 400 x 100 picture in a 200 x 100 area gives max(1, 2) = 2 and is drawn 200 x 50.
    const double ratio =
        std::max(double(pictureHeight) / double(clientHeight), double(pictureWidth) / double(clientWidth));
    const int width = int(pictureWidth / ratio);
    const int height = int(pictureHeight / ratio);
    return win::CRect(client.left, client.top, client.left + width, client.top + height);
}
