#pragma once
// The maps from handles to framework objects. Window objects made by Create, Attach or
// SubclassWindow are permanent and found from any thread. Objects that FromHandle makes for a
// handle without one (windows, device contexts, drawing objects) are temporary: they belong to
// the calling thread, which frees them at idle time (DeleteTempMaps) or when it ends; freeing
// one never touches its handle.

#include "platform/gdi/WinGdi.h"
#include "platform/user/core/WinUser.h"

#include <typeinfo>

namespace win {
class CWnd;
class CDC;
class CGdiObject;
class CMenu;
} // namespace win

namespace win::detail {

// False when the handle already has a permanent object.
bool MapPermanentWindow(HWND hWnd, CWnd* wnd);
// Removes the entry when it names this object.
void UnmapPermanentWindow(HWND hWnd, const CWnd* wnd);
CWnd* LookupPermanentWindow(HWND hWnd);

CWnd* TemporaryWindow(HWND hWnd);
CDC* TemporaryDC(HDC hDC);
bool HasTemporaryDC(HDC hDC);
// Frees the temporary object of a device context that lived for one message alone (a paint's
// background), so that thousands of paints before the next idle time leave none behind.
void DropTemporaryDC(HDC hDC);
CMenu* TemporaryMenu(HMENU hMenu);
// A temporary object of the exact class that make builds, for this handle.
CGdiObject* TemporaryGdiObject(HGDIOBJ hObject, const std::type_info& type, CGdiObject* (*make)());

// Frees the calling thread's temporary objects.
void DeleteTempMaps();

} // namespace win::detail
