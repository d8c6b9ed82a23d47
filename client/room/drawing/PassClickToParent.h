#pragma once
// A child window that stands for part of its parent hands its button messages on to the parent,
// the point taken into the parent's coordinates.

#include "platform/framework/CWnd.h"

void PassClickToParent(win::CWnd& child, win::UINT message, win::UINT flags, win::CPoint point);
