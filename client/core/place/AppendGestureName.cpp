/*
 * Builds the bracketed gesture suffix; an empty name still gives " ()".
 */
#include "client/core/place/AppendGestureName.h"

std::string AppendGestureName(const std::string& gestureName)
{
    return " (" + gestureName + ")";
}
