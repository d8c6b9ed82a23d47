/*
 * Checks how a host connects event objects to a connection point, how an event reaches them and
 * how long both sides stay alive. The fixture makes a reference-counted Holder that owns a Point,
 * fetches the point through FindConnectionPoint, and at the end drops both references before
 * checking that the module is idle. An event runs from Holder::Fire through ForEach to Sink::Ping.
 * Sinks and advise notices append to one shared log, so a test can compare the exact order, and
 * hooks let it act in the middle of a round or notice.
 */
#include "platform/com/ConnectionPoint.h"

#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace win::com {
namespace {

constexpr IID IID_IEvents{0x5EC0A001, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};

struct IEvents : IUnknown
{
    static constexpr const IID& kIid = IID_IEvents;
    virtual void Ping(int value) = 0;
};

// A client's event object; log collects "name:value" for every event it gets.
class Sink final : public ComObject<IEvents>
{
public:
    // The log is kept by reference and the flag by pointer, so both must outlive the sink; a null
    // flag means that nobody watches its destruction.
    Sink(std::string name, std::vector<std::string>& log, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_destroyed(destroyed)
    {
    }
    ~Sink() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    void Ping(int value) override
    {
        m_log.push_back(m_name + ":" + std::to_string(value));
        // The hook runs after the entry is logged, so whatever it triggers stands later in the log
        // than this event.
        if (onPing)
            onPing();
    }
    std::function<void()> onPing;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool* m_destroyed;
};

// What a host advises: an object of IUnknown only whose query for the events id makes a new
// event object, leaving its own count alone.
class Source final : public IUnknown
{
public:
    Source(std::vector<std::string>& log, bool* sinkDestroyed) : m_log(log), m_sinkDestroyed(sinkDestroyed) {}
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        if (riid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        if (riid != IID_IEvents)
            return E_NOINTERFACE;
        // A new sink starts without a reference, so the one taken here belongs to the caller; the
        // source keeps no pointer to what it made.
        Sink* sink = new Sink("made", m_log, m_sinkDestroyed);
        sink->AddRef();
        *object = static_cast<IEvents*>(sink);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is copied first because m_refs is gone after the delete. It starts at 0, so
        // the creator must take a reference before handing the object out.
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    ULONG refs() const { return m_refs; }

private:
    ULONG m_refs = 0;
    std::vector<std::string>& m_log;
    bool* m_sinkDestroyed;
};

class Point final : public ConnectionPoint
{
public:
    Point(IConnectionPointContainer& owner, std::vector<std::string>& log)
        : ConnectionPoint(owner, IID_IEvents), m_log(log)
    {
    }
    std::function<void(bool)> onAdvise;

protected:
    void OnAdvise(bool advised) override
    {
        // The notice is logged before the hook runs, so entries made by the hook follow it.
        m_log.push_back(advised ? "advised" : "unadvised");
        if (onAdvise)
            onAdvise(advised);
    }

private:
    std::vector<std::string>& m_log;
};

class Holder final : public ComObject<IConnectionPointContainer>
{
public:
    Holder(std::vector<std::string>& log, bool* destroyed) : m_point(*this, log), m_destroyed(destroyed) {}
    ~Holder() override
    {
        // A destructor body runs before the members are destroyed, so the flag is already true
        // while m_point is torn down.
        if (m_destroyed)
            *m_destroyed = true;
    }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        return FindConnectionPointIn({&m_point}, riid, point);
    }
    void Fire(int value)
    {
        m_point.ForEach<IEvents>([value](IEvents* sink) { sink->Ping(value); });
    }
    Point& point() { return m_point; }

private:
    Point m_point;
    bool* m_destroyed;
};

class ConnectionPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_holder = new Holder(m_log, &m_holderDestroyed);
        m_holder->AddRef();
        ASSERT_EQ(m_holder->FindConnectionPoint(IID_IEvents, &m_point), S_OK);
    }
    void TearDown() override
    {
        // Tests that give up these references themselves set the pointers to null, which prevents
        // a second release here. The idle check must come last, once the holder and the sinks it
        // still held are gone.
        if (m_point)
            m_point->Release();
        if (m_holder)
            m_holder->Release();
        EXPECT_TRUE(ModuleIsIdle()) << "an object was leaked";
    }

    DWORD Advise(IUnknown* sink)
    {
        DWORD cookie = 0;
        // This check does not end the test, so a failed advise shows up to the caller as whatever
        // is in the cookie, which starts at 0.
        EXPECT_EQ(m_point->Advise(sink, &cookie), S_OK);
        return cookie;
    }

    std::vector<std::string> m_log;
    bool m_holderDestroyed = false;
    Holder* m_holder = nullptr;
    IConnectionPoint* m_point = nullptr;
};

TEST_F(ConnectionPointTest, AdviseKeepsTheObjectTheQueryGave)
{
    bool sinkDestroyed = false;
    auto* source = new Source(m_log, &sinkDestroyed);
    source->AddRef();
    const DWORD cookie = Advise(source);
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(source->refs(), 1u); // the point holds the made object, not the source
    source->Release();

    m_holder->Fire(7);
    EXPECT_EQ(m_log, (std::vector<std::string>{"advised", "made:7"}));

    // During the unadvise notice the object is still alive; it goes right after.
    m_holder->point().onAdvise = [&](bool advised) {
        // The hook was set after the advise, so the one notice it sees is the one for the
        // unadvise.
        EXPECT_FALSE(advised);
        EXPECT_FALSE(sinkDestroyed);
    };
    EXPECT_EQ(m_point->Unadvise(cookie), S_OK);
    EXPECT_TRUE(sinkDestroyed);
    // No connection is left, so firing 8 logs nothing and the notice stays the last entry.
    m_holder->Fire(8);
    EXPECT_EQ(m_log.back(), "unadvised");
}

TEST_F(ConnectionPointTest, CookiesAndRefusals)
{
    auto* a = new Sink("a", m_log);
    auto* b = new Sink("b", m_log);
    a->AddRef();
    b->AddRef();
    const DWORD first = Advise(a);
    const DWORD second = Advise(b);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_holder->point().FirstConnection(), static_cast<IUnknown*>(static_cast<IEvents*>(a)));

    // The first unadvise uses the cookie up. Using it again, or passing 0, which no advise hands
    // out, is refused without touching b.
    EXPECT_EQ(m_point->Unadvise(first), S_OK);
    EXPECT_EQ(m_point->Unadvise(first), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(m_point->Unadvise(0), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(m_holder->point().FirstConnection(), static_cast<IUnknown*>(static_cast<IEvents*>(b)));
    EXPECT_NE(Advise(a), first); // a cookie is not given twice

    // An object without the events interface cannot connect.
    DWORD cookie = 99;
    // The cookie starts at 99, so the 0 checked next must have been written by the refused call.
    EXPECT_EQ(m_point->Advise(m_holder->GetUnknown(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(m_point->Advise(nullptr, &cookie), E_POINTER);
    // The connection of b and the second one of a remain; the refused calls added none.
    EXPECT_EQ(m_holder->point().ConnectionCount(), 2u);

    a->Release();
    b->Release();
}

TEST_F(ConnectionPointTest, PointAnswersForItsHolder)
{
    IID iid{};
    EXPECT_EQ(m_point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, IID_IEvents);
    IConnectionPointContainer* container = nullptr;
    EXPECT_EQ(m_point->GetConnectionPointContainer(&container), S_OK);
    EXPECT_EQ(container, static_cast<IConnectionPointContainer*>(m_holder));
    container->Release();

    // A junk pointer that is not null shows that the failed lookup itself clears the output.
    IConnectionPoint* other = reinterpret_cast<IConnectionPoint*>(1);
    EXPECT_EQ(m_holder->FindConnectionPoint(IID_IDispatch, &other), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(other, nullptr);

    // A reference on the point keeps the holder alive.
    m_holder->Release();
    m_holder = nullptr;
    EXPECT_FALSE(m_holderDestroyed);
    m_point->Release();
    m_point = nullptr;
    EXPECT_TRUE(m_holderDestroyed);
}

TEST_F(ConnectionPointTest, ClientsMayChangeConnectionsFromInsideAnEvent)
{
    bool bDestroyed = false;
    auto* a = new Sink("a", m_log);
    auto* b = new Sink("b", m_log, &bDestroyed);
    auto* c = new Sink("c", m_log);
    auto* d = new Sink("d", m_log);
    for (Sink* s : {a, b, c, d})
        s->AddRef();
    Advise(a);
    const DWORD bCookie = Advise(b);
    Advise(c);
    b->Release(); // the point holds b's only reference now

    bool first = true;
    // Firing 1 logs a:1, then this hook logs the unadvise of b and the advise of d. The nested
    // round reaches a, c and d with 2. Back in the outer round b is skipped, d is not included
    // because it joined too late, and c:1 ends the log.
    a->onPing = [&] {
        if (!first)
            return;
        // Must be cleared before the nested Fire, which pings a again and would otherwise start
        // yet another round from here.
        first = false;
        m_point->Unadvise(bCookie); // b goes away in the middle of the round
        Advise(d);                  // joins for the next round
        m_holder->Fire(2);          // and a nested round
    };
    m_log.clear();
    m_holder->Fire(1);
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(m_log, (std::vector<std::string>{"a:1", "unadvised", "advised", "a:2", "c:2", "d:2", "c:1"}));

    for (Sink* s : {a, c, d})
        s->Release();
}

TEST_F(ConnectionPointTest, HolderReleasedFromInsideAnEventLivesToTheEndOfTheRound)
{
    bool aDestroyed = false;
    bool bDestroyed = false;
    auto* a = new Sink("a", m_log, &aDestroyed);
    auto* b = new Sink("b", m_log, &bDestroyed);
    a->AddRef();
    b->AddRef();
    Advise(a);
    Advise(b);
    a->Release();
    b->Release();

    // The hook sets m_holder to null, so the call goes through a local copy of the pointer.
    Holder* holder = m_holder;
    a->onPing = [&] {
        m_point->Release();
        m_point = nullptr;
        m_holder->Release(); // the last reference the test had
        m_holder = nullptr;
        EXPECT_FALSE(m_holderDestroyed);
    };
    m_log.clear();
    holder->Fire(5);
    // b still gets its event after the last outside reference is gone. There is no "unadvised"
    // entry, because connections that end with the holder give no notice.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a:5", "b:5"}));
    // With the holder gone its connections went too.
    EXPECT_TRUE(m_holderDestroyed);
    EXPECT_TRUE(aDestroyed);
    EXPECT_TRUE(bDestroyed);
}

} // namespace
} // namespace win::com
