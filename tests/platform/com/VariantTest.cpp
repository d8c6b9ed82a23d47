/*
 * Checks what VariantClear does by ownership: a string or object the variant holds is released, a
 * by-reference value stays with its owner, and an unsupported kind or a null pointer is refused.
 * Counted sets a flag in its destructor, which makes the final Release visible to the test.
 */
#include "platform/com/Com.h"

#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

namespace win {
namespace {

class Counted final : public com::ComObject<IUnknown>
{
public:
    explicit Counted(bool* destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

TEST(VariantTest, ClearFreesWhatTheVariantOwns)
{
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);

    v.vt = VT_BSTR;
    v.bstrVal = BstrFromBytes("owned"); // the leak checker sees it when not freed
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);

    bool destroyed = false;
    auto* object = new Counted(&destroyed);
    // The variant takes over this one reference. The single Release in VariantClear destroys the
    // object, so the count has to be zero before this call.
    object->AddRef();
    v.vt = VT_UNKNOWN;
    v.punkVal = object;
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_TRUE(destroyed);
}

TEST(VariantTest, ClearLeavesReferencedValuesToTheirOwner)
{
    BSTR kept = BstrFromBytes("kept");
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR | VT_BYREF;
    v.pbstrVal = &kept;
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(BstrToBytes(kept), "kept");
    SysFreeString(kept);
}

TEST(VariantTest, UnknownKindIsRefusedUntouched)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = 0x2008; // an array of BSTRs: not carried here
    EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
    EXPECT_EQ(v.vt, 0x2008);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

} // namespace
} // namespace win
