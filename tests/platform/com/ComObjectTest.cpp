/*
 * Checks the shared COM base class and class factory with small made-up interfaces. Objects are
 * created through CreateComObject or a factory, asked for their interfaces through Query, and
 * watched through a flag their destructor sets. The last tests follow the count of live objects
 * and locks that decides whether a module is idle. That count covers the whole test program, so
 * each reference taken must be released or later checks of it fail.
 */
#include "platform/com/ComObject.h"

#include "platform/com/ClassFactory.h"

#include <gtest/gtest.h>

namespace win::com {
namespace {

constexpr IID IID_IFirst{0x11111111, 0x0001, 0x0001, {1, 1, 1, 1, 1, 1, 1, 1}};
constexpr IID IID_ISecond{0x22222222, 0x0002, 0x0002, {2, 2, 2, 2, 2, 2, 2, 2}};
constexpr IID IID_IDual{0x33333333, 0x0003, 0x0003, {3, 3, 3, 3, 3, 3, 3, 3}};
constexpr IID IID_IExtra{0x44444444, 0x0004, 0x0004, {4, 4, 4, 4, 4, 4, 4, 4}};

struct IFirst : IUnknown
{
    // Query takes this as its default id, so the id asked for and the pointer type returned match.
    static constexpr const IID& kIid = IID_IFirst;
    virtual int First() = 0;
};

struct ISecond : IUnknown
{
    static constexpr const IID& kIid = IID_ISecond;
    virtual int Second() = 0;
};

struct IDual : IDispatch
{
    static constexpr const IID& kIid = IID_IDual;
};

// Both bases derive from IUnknown separately, so an object has two IUnknown parts at different
// addresses. That makes it a real test of the rule that an object shows one identity.
class Both final : public ComObject<IFirst, ISecond>
{
public:
    explicit Both(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Both() override
    {
        // The flag is the caller's and must outlive the object; without one, nothing is reported.
        if (m_destroyed)
            *m_destroyed = true;
    }
    int First() override { return 1; }
    int Second() override { return 2; }

protected:
    void* QueryMore(REFIID riid) override
    {
        // Answers an id that is not among the base interfaces. The cast matters: the result
        // travels as void*, so it must already be the address of the ISecond part that the caller
        // will use. Null means the id is refused.
        return riid == IID_IExtra ? static_cast<ISecond*>(this) : nullptr;
    }

private:
    bool* m_destroyed;
};

// The methods are placeholders; what counts is that IDispatch is reached through a derived
// interface.
class Dual final : public ComObject<IDual>
{
public:
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

template <typename I> I* Query(IUnknown* from, REFIID riid = I::kIid)
{
    // Starts as a non-null value so that the check below proves a refusal clears the pointer.
    void* out = reinterpret_cast<void*>(1);
    if (FAILED(from->QueryInterface(riid, &out))) {
        EXPECT_EQ(out, nullptr);
        return nullptr;
    }
    return static_cast<I*>(out);
}

TEST(ComObjectTest, QueryAnswersEachInterfaceAndOneIdentity)
{
    IFirst* first = nullptr;
    ASSERT_EQ(CreateComObject<Both>(IID_IFirst, reinterpret_cast<void**>(&first)), S_OK);
    ISecond* second = Query<ISecond>(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Second(), 2);
    EXPECT_EQ(first->First(), 1);

    // IUnknown is the same pointer whichever interface is asked.
    IUnknown* viaFirst = Query<IUnknown>(first);
    IUnknown* viaSecond = Query<IUnknown>(second);
    EXPECT_EQ(viaFirst, viaSecond);

    ISecond* extra = Query<ISecond>(first, IID_IExtra);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Second(), 2);

    EXPECT_EQ(Query<IUnknown>(first, IID_IDispatch), nullptr);
    EXPECT_EQ(first->QueryInterface(IID_IFirst, nullptr), E_POINTER);

    // Five references are held by now, one from the creation and four from the queries that
    // succeeded.
    extra->Release();
    viaSecond->Release();
    viaFirst->Release();
    second->Release();
    first->Release();
}

TEST(ComObjectTest, LastReleaseDeletes)
{
    bool destroyed = false;
    IFirst* first = nullptr;
    ASSERT_EQ(CreateComObject<Both>(IID_IFirst, reinterpret_cast<void**>(&first), &destroyed), S_OK);
    // Creation leaves the count at 1, so this makes it 2 and two releases are needed.
    EXPECT_EQ(first->AddRef(), 2u);
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_TRUE(destroyed);

    // An object that does not answer the asked interface does not outlive its creation.
    destroyed = false;
    void* out = nullptr;
    EXPECT_EQ(CreateComObject<Both>(IID_IDispatch, &out, &destroyed), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(destroyed);
}

TEST(ComObjectTest, InterfaceDerivedFromIDispatchAnswersIDispatch)
{
    IDual* dual = nullptr;
    ASSERT_EQ(CreateComObject<Dual>(IID_IDual, reinterpret_cast<void**>(&dual)), S_OK);
    IDispatch* dispatch = Query<IDispatch>(dual);
    EXPECT_EQ(dispatch, static_cast<IDispatch*>(dual));
    dispatch->Release();
    dual->Release();
}

TEST(ComObjectTest, ModuleIsIdleOnlyWithoutObjectsAndLocks)
{
    // Holds only if earlier tests in this program left no object or lock behind.
    ASSERT_TRUE(ModuleIsIdle());
    IClassFactory* factory = nullptr;
    ASSERT_EQ(GetFactoryOf<Both>(IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    EXPECT_FALSE(ModuleIsIdle()); // the factory itself is alive

    IFirst* first = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IFirst, reinterpret_cast<void**>(&first)), S_OK);
    factory->LockServer(TRUE);
    // The object and the lock each keep the module busy without the factory; the next steps take
    // them away in turn.
    factory->Release();
    EXPECT_FALSE(ModuleIsIdle());
    first->Release();
    EXPECT_FALSE(ModuleIsIdle()); // locked

    ASSERT_EQ(GetFactoryOf<Both>(IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // A new factory undoes the lock set through the first one, as the lock is counted for the
    // module.
    factory->LockServer(FALSE);
    // Unlocks beyond the locks are ignored; they must not cancel out a live object.
    factory->LockServer(FALSE);
    factory->LockServer(FALSE);
    EXPECT_FALSE(ModuleIsIdle());
    factory->Release();
    EXPECT_TRUE(ModuleIsIdle());
    factory = nullptr;
    ASSERT_EQ(GetFactoryOf<Both>(IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // Must count from zero: had the two extra unlocks been stored as -2, this lock would bring the
    // count to -1 instead of 1.
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_FALSE(ModuleIsIdle());
    ASSERT_EQ(GetFactoryOf<Both>(IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_TRUE(ModuleIsIdle());
}

TEST(ComObjectTest, FactoryRefusesAggregation)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(GetFactoryOf<Both>(IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // Lives on the stack, so its count must never fall to zero through Release, which would delete
    // it. Here it only lends its pointer as the outer object.
    Both outer;
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(outer.GetUnknown(), IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    // A refusal also clears the pointer, which started as non-null.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    factory->Release();
}

} // namespace
} // namespace win::com
