/*
 * Implements run-time class records: each points to its base's record, so kinship is tested by
 * walking that chain, while a shared, mutex-guarded list lets classes be found and made by name.
 */
#include "platform/framework/CObject.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace win {
namespace {

struct Registry
{
    std::mutex mutex;
    std::vector<const CRuntimeClass*> classes;
};

// Made on first use, so classes of any translation unit may register during static start-up.
Registry& registry()
{
    // Never deleted, so the list also outlives static destruction.
    static Registry* r = new Registry;
    return *r;
}

} // namespace

// The null base ends every walk up the chain.
const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Compares record addresses, not names, starting with the class itself, so a class counts as
    // derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::Register(const CRuntimeClass* cls)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.classes.push_back(cls);
    return cls;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // With two classes of one name, the first registered wins.
    for (const CRuntimeClass* c : r.classes)
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

} // namespace win
