/*
 * Builds only the suffix: "wave" gives " (wave)", without any preceding text.
 */
#include "client/room/AppendGestureName.h"

std::string AppendGestureName(const std::string& gestureName)
{
    return " (" + gestureName + ")";
}
