/*
 * Checks the run-time class information: objects made by class name, the class an object reports
 * and the bases it knows. The small window classes give the lookup a two-step chain below CWnd and
 * a sibling that cannot be created.
 */
#include "platform/framework/CObject.h"

#include "platform/framework/CWnd.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

namespace win::fwtest {
namespace {

class PaneWnd : public CWnd
{
    DECLARE_DYNCREATE(PaneWnd)
};
IMPLEMENT_DYNCREATE(PaneWnd, CWnd)

class SpecialPane : public PaneWnd
{
    DECLARE_DYNCREATE(SpecialPane)
};
IMPLEMENT_DYNCREATE(SpecialPane, PaneWnd)

class NotByName : public CWnd
{
    // DYNAMIC without CREATE gives the class its type information but no way to make objects from
    // it.
    DECLARE_DYNAMIC(NotByName)
};
IMPLEMENT_DYNAMIC(NotByName, CWnd)

TEST(CObjectTest, ClassesAreMadeByNameAndKnowTheirBases)
{
    const CRuntimeClass* special = CRuntimeClass::FromName("SpecialPane");
    ASSERT_EQ(special, RUNTIME_CLASS(SpecialPane));
    CObject* made = CRuntimeClass::CreateObject("SpecialPane");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(SpecialPane));
    EXPECT_NE(dynamic_cast<SpecialPane*>(made), nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(PaneWnd)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    // Both derive from CWnd, but a sibling is not a base.
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(NotByName)));
    // The caller owns what CreateObject returns.
    delete made;
    NotByName plain;
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CWnd)));

    // The framework's own classes are there too.
    EXPECT_EQ(CRuntimeClass::FromName("CWnd"), RUNTIME_CLASS(CWnd));

    // Only classes that can be made are found by name; names match exactly.
    EXPECT_EQ(CRuntimeClass::FromName("NotByName"), nullptr);
    // Even with the class in hand, creation yields null instead of failing harder.
    EXPECT_EQ(RUNTIME_CLASS(NotByName)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("specialpane"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

} // namespace
} // namespace win::fwtest
