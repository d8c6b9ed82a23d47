/*
 * Puts a gesture name in parentheses behind a leading space: "wave" gives " (wave)".
 */
#include "client/room/gestures/AppendGestureName.h"

std::string AppendGestureName(const std::string& gestureName)
{
    return " (" + gestureName + ")";
}
