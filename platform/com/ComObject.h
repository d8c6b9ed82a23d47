#pragma once
// Reference counting and interface queries for an object that implements one or more
// interfaces, and the count of live objects and server locks behind DllCanUnloadNow.
//
//     class CSample final : public win::com::ComObject<IDispatch, IConnectionPointContainer> {...};
//     IDispatch* d = nullptr;
//     HRESULT hr = win::com::CreateComObject<CSample>(IID_IDispatch, reinterpret_cast<void**>(&d));
//
// QueryInterface answers IUnknown (always through the first interface, so every query for it
// gives the same pointer), each listed interface, IDispatch for a listed interface derived from
// it, and whatever QueryMore adds.
//
// The module count is private to each shared library (hidden visibility), so a server's
// DllCanUnloadNow sees only its own objects. Server modules are built with hidden visibility
// (ComServer.cmake), which keeps these templates' code private to the module too.

#include "platform/com/Com.h"

#include <atomic>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace win::com {

struct ModuleCounts
{
    std::atomic<LONG> objects{0};
    std::atomic<LONG> locks{0};
};

[[gnu::visibility("hidden")]] inline ModuleCounts& ThisModuleCounts()
{
    static ModuleCounts counts;
    return counts;
}

// True when no object of this module is alive and no client holds a server lock.
[[gnu::visibility("hidden")]] inline bool ModuleIsIdle()
{
    const ModuleCounts& counts = ThisModuleCounts();
    return counts.objects.load() == 0 && counts.locks.load() == 0;
}

// LockServer: an unlock without a lock is ignored, so an unbalanced client cannot make the
// module look idle while objects are alive.
[[gnu::visibility("hidden")]] inline void LockModule(bool lock)
{
    std::atomic<LONG>& locks = ThisModuleCounts().locks;
    if (lock) {
        ++locks;
        return;
    }
    LONG n = locks.load();
    while (n > 0 && !locks.compare_exchange_weak(n, n - 1)) {
    }
}

template <typename... Interfaces> class ComObject : public Interfaces...
{
    static_assert(sizeof...(Interfaces) > 0);
    static_assert((std::is_base_of_v<IUnknown, Interfaces> && ...));
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = Find(riid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++m_refs; }

    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    IUnknown* GetUnknown() { return static_cast<IUnknown*>(static_cast<First*>(this)); }

protected:
    ComObject() { ++ThisModuleCounts().objects; }
    virtual ~ComObject() { --ThisModuleCounts().objects; }

    // Further interface ids the object answers (for example a dispatch interface of its own id
    // answered with its IDispatch); nullptr when none. The answer must be an interface of this
    // object: QueryInterface counts the reference on this object.
    virtual void* QueryMore(REFIID) { return nullptr; }

private:
    void* Find(REFIID riid)
    {
        if (riid == IID_IUnknown)
            return GetUnknown();
        void* found = nullptr;
        ((found = found ? found : Match<Interfaces>(riid)), ...);
        return found ? found : QueryMore(riid);
    }

    template <typename I> void* Match(REFIID riid)
    {
        if (riid == I::kIid)
            return static_cast<I*>(this);
        if constexpr (std::is_base_of_v<IDispatch, I> && !std::is_same_v<IDispatch, I>) {
            if (riid == IID_IDispatch)
                return static_cast<IDispatch*>(static_cast<I*>(this));
        }
        return nullptr;
    }

    std::atomic<ULONG> m_refs{0};
};

// Makes a T (count 0), asks it for riid and gives it to *object; the object is deleted again when
// it does not answer riid. Exceptions stay inside: a failed allocation gives E_OUTOFMEMORY.
template <typename T, typename... Args> HRESULT CreateComObject(REFIID riid, void** object, Args&&... args)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    T* made = nullptr;
    try {
        made = new T(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    made->AddRef();
    const HRESULT hr = made->QueryInterface(riid, object);
    made->Release();
    return hr;
}

} // namespace win::com
