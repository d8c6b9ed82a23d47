#pragma once
// The host's side of the sample server for the tests: an event object and the source a host
// advises (IUnknown only; its query for the events id makes a new event object).

#include "platform/com/ComObject.h"
#include "tests/platform/com/sample/SampleServer.h"

#include <functional>
#include <string>
#include <vector>

namespace win::com::testing {

class SampleSink final : public ComObject<sample::ISampleEvents>
{
public:
    SampleSink(std::vector<LONG>& numbers, std::vector<std::string>& blocks, bool* destroyed)
        : m_numbers(numbers), m_blocks(blocks), m_destroyed(destroyed)
    {
    }
    ~SampleSink() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    HRESULT OnNumber(LONG value) override
    {
        m_numbers.push_back(value);
        if (onNumber)
            onNumber(value);
        return S_OK;
    }
    HRESULT OnBytes(BSTR* data) override
    {
        m_blocks.push_back(BstrToBytes(*data));
        // Whatever the host leaves in the BSTR is the server's to free.
        BstrReAllocFromBytes(data, "answer", 6);
        return S_OK;
    }
    std::function<void(LONG)> onNumber;

private:
    std::vector<LONG>& m_numbers;
    std::vector<std::string>& m_blocks;
    bool* m_destroyed;
};

class SampleSource final : public IUnknown
{
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (riid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        if (riid != sample::IID_ISampleEvents)
            return E_NOINTERFACE;
        made = new SampleSink(numbers, blocks, &sinkDestroyed);
        made->AddRef();
        *object = static_cast<sample::ISampleEvents*>(made);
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

    // Shared with the test; they outlive the source, which goes right after the advise.
    SampleSource(std::vector<LONG>& n, std::vector<std::string>& b, bool& destroyed, SampleSink*& sink)
        : numbers(n), blocks(b), sinkDestroyed(destroyed), made(sink)
    {
    }
    std::vector<LONG>& numbers;
    std::vector<std::string>& blocks;
    bool& sinkDestroyed;
    SampleSink*& made;

private:
    ULONG m_refs = 0;
};

} // namespace win::com::testing
