#pragma once
// A thin owner of a drawing object handle: the object is deleted with its owner unless it was
// detached. FromHandle gives a temporary owner of the calling thread that never deletes.

#include "platform/framework/CObject.h"
#include "platform/framework/HandleMaps.h"
#include "platform/gdi/WinGdi.h"

namespace win {

class CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)

public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex); // a stock object is never deleted
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL UnrealizeObject();

protected:
    // A temporary owner of class T for the handle.
    template <class T> static T* FromHandleAs(HGDIOBJ hObject)
    {
        return static_cast<T*>(
            detail::TemporaryGdiObject(hObject, typeid(T), []() -> CGdiObject* { return new T; }));
    }

private:
    bool m_stock = false;
};

} // namespace win
