#pragma once
// The class factory of one class of an in-process server. Aggregation is not offered.

#include "platform/com/ComObject.h"

namespace win::com {

template <typename T> class ClassFactory final : public ComObject<IClassFactory>
{
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return CreateComObject<T>(riid, object);
    }

    HRESULT LockServer(BOOL lock) override
    {
        LockModule(lock != FALSE);
        return S_OK;
    }
};

// Hands out a new factory of T; the signature of ServerClass::getClassObject.
template <typename T> HRESULT GetFactoryOf(REFIID riid, void** object)
{
    return CreateComObject<ClassFactory<T>>(riid, object);
}

} // namespace win::com
