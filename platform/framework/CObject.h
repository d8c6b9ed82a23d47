#pragma once
// The root of the framework's classes, and run-time class records: the class name, the base
// class, and for classes that can be made by name a creation function. Records of classes that
// declare DECLARE_DYNCREATE are found by name, so a window, view or document class can be chosen
// as data (a document template, a splitter pane made by class name).
//
//   class CChatFrame : public CFrameWnd { DECLARE_DYNCREATE(CChatFrame) ... };
//   IMPLEMENT_DYNCREATE(CChatFrame, CFrameWnd)      // in the class's source file
//   CObject* frame = RUNTIME_CLASS(CChatFrame)->CreateObject();

#include "platform/base/WinTypes.h"

namespace win {

class CObject;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)(); // null: the class cannot be made by name
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class has no creation function.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The class with this name (exact spelling) among those that can be made by name, or null.
    static const CRuntimeClass* FromName(const char* className);
    static CObject* CreateObject(const char* className);

    // Called once per class by IMPLEMENT_DYNCREATE; answers its argument.
    static const CRuntimeClass* Register(const CRuntimeClass* cls);
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static const ::win::CRuntimeClass class##class_name;                                                     \
    const ::win::CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static ::win::CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(class_name, base_name)                                                             \
    const ::win::CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)),        \
                                                                nullptr, RUNTIME_CLASS(base_name)};          \
    const ::win::CRuntimeClass* class_name::GetRuntimeClass() const                                          \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                                           \
    ::win::CObject* class_name::CreateObject()                                                               \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    const ::win::CRuntimeClass class_name::class##class_name = {                                             \
        #class_name, int(sizeof(class_name)), &class_name::CreateObject, RUNTIME_CLASS(base_name)};          \
    const ::win::CRuntimeClass* class_name::GetRuntimeClass() const                                          \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }                                                                                                        \
    static const ::win::CRuntimeClass* const zxRegistered##class_name =                                      \
        ::win::CRuntimeClass::Register(RUNTIME_CLASS(class_name));

} // namespace win
