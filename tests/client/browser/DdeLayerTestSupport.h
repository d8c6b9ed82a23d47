#pragma once
// Helpers for the DDE layer's tests: a rendezvous folder of each test's own, owners and clients
// that record what reaches them, and the outside programs (testing/ddeclient,
// testing/fakes/fakeddeprogram) run as separate processes while this thread keeps dispatching.
//
// These tests run on the real clock, as the channel tests do: their threads and programs hand
// work to each other, and every wait is for a condition, bounded by a generous limit.

#include "client/browser/automation/ZxAutomationHandle.h"
#include "client/browser/dde/TmblDdeServerOwner.h"
#include "client/browser/dde/ZxDdeClient.h"
#include "client/browser/messages/ZxDdeMessage.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "testing/support/Deadline.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/UiThread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace win::test {

// Texts collected from one thread and read from another.
class TextLog
{
public:
    void add(std::string text)
    {
        {
            std::lock_guard lock(m_mutex);
            m_texts.push_back(std::move(text));
        }
        m_added.notify_all();
    }
    // Waits (real time, up to 20 s stretched by the deadline factor) until some text contains
    // part; for texts added by another thread that does not need this one.
    bool waitFor(const std::string& part)
    {
        std::unique_lock lock(m_mutex);
        return m_added.wait_for(lock, win::test::Scaled(std::chrono::seconds(20)), [&] {
            for (const std::string& t : m_texts)
                if (t.find(part) != std::string::npos)
                    return true;
            return false;
        });
    }
    std::vector<std::string> texts() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }
    bool contains(const std::string& part) const
    {
        for (const std::string& t : texts())
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
    size_t count(const std::string& part) const
    {
        size_t n = 0;
        for (const std::string& t : texts())
            n += t.find(part) != std::string::npos;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_added;
    std::vector<std::string> m_texts;
};

inline std::string Bytes(const uint8_t* data, uint32_t length)
{
    return std::string(reinterpret_cast<const char*>(data), length);
}

// The owner of a table server in the table tests: requests and pokes by type code.
class RecordingServerOwner : public TmblDdeServerOwner
{
public:
    struct Request
    {
        int32_t typeCode;
        int32_t parameter;
    };
    struct Poke
    {
        int32_t typeCode;
        std::string bytes;
    };

    std::string answer = "answer";
    bool acceptPokes = true;
    std::function<void()> duringRequest;
    std::vector<Request> requests;
    std::vector<Poke> pokes;
    TextLog traces;

    int request(int32_t typeCode, uint8_t** data, uint32_t* length, int32_t parameter) override
    {
        requests.push_back({typeCode, parameter});
        if (duringRequest)
            duringRequest();
        *data = new uint8_t[answer.size()];
        answer.copy(reinterpret_cast<char*>(*data), answer.size());
        *length = static_cast<uint32_t>(answer.size());
        return 1;
    }
    int poke(const uint8_t* data, uint32_t length, int32_t typeCode) override
    {
        pokes.push_back({typeCode, Bytes(data, length)});
        return acceptPokes;
    }
    void onTrace(const char* text) override { traces.add(text); }
};

// The automation owner until the client core brings its own: records the pokes it executes,
// keeps those of some codes in a queue it owns (as the owner does while the member is not
// ready), and answers requests from a table of fill functions.
class ScriptedAutomationOwner : public ZxAutomationHandle
{
public:
    struct Executed
    {
        int32_t typeCode;
        std::string encoding; // the message as the service would advise it
    };
    struct Asked
    {
        int32_t typeCode;
        int32_t parameter;
    };

    std::vector<int32_t> queuedCodes;
    std::map<int32_t, std::function<void(ZxDdeMessage&)>> answers;
    std::vector<Executed> executed;
    std::vector<std::unique_ptr<ZxDdeMessage>> queue;
    std::vector<Asked> asked;
    std::function<void()> duringRequest;
    TextLog traces;

    int onMessage(ZxDdeMessage* message) override
    {
        for (int32_t code : queuedCodes) {
            if (code == message->typeCode()) {
                queue.emplace_back(message);
                return 1;
            }
        }
        uint32_t length = 0;
        const uint8_t* bytes = message->encode(&length);
        executed.push_back({message->typeCode(), Bytes(bytes, length)});
        return 0;
    }
    int onRequest(ZxDdeMessage* message, int32_t parameter) override
    {
        asked.push_back({message->typeCode(), parameter});
        if (duringRequest)
            duringRequest();
        auto it = answers.find(message->typeCode());
        if (it == answers.end())
            return 0;
        it->second(*message);
        return 1;
    }
    void onTrace(const char* text) override { traces.add(text); }
};

inline const HINSTANCE kTestModule = reinterpret_cast<HINSTANCE>(uintptr_t(0x400000));

// A DDE client that records what reaches it; as a service (kind 1) it answers requests with
// the item's name and keeps the pokes.
class RecordingDdeClient : public ZxDdeClient
{
public:
    using ZxDdeClient::implementation;
    using ZxDdeClient::ZxDdeClient;

    TextLog traces;
    TextLog disconnects;
    TextLog pokes; // "topic|item|bytes"
    std::function<void(const char*)> onEnd;
    bool answerRequests = true;

    void onTrace(const char* text) override { traces.add(text); }
    void onDisconnected(const char* name) override
    {
        disconnects.add(name);
        if (onEnd)
            onEnd(name);
    }
    void onRequest(const char*, const char* item, uint8_t** data, uint32_t* length) override
    {
        if (!answerRequests)
            return;
        std::string reply = std::string("re:") + item;
        *data = new uint8_t[reply.size()];
        reply.copy(reinterpret_cast<char*>(*data), reply.size());
        *length = static_cast<uint32_t>(reply.size());
    }
    void onPoke(const char* topic, const char* item, const uint8_t* data, uint32_t length) override
    {
        pokes.add(std::string(topic) + "|" + item + "|" + Bytes(data, length));
    }

    // A request's answer as text; "<failed>" when it failed (the outs then null and 0).
    std::string ask(const char* item, int32_t id, DWORD timeoutMs = kTmblDdeTimeoutMs)
    {
        uint8_t* data = reinterpret_cast<uint8_t*>(uintptr_t(1));
        uint32_t length = 99;
        if (!request(item, &data, &length, id, timeoutMs))
            return data == nullptr && length == 0 ? "<failed>" : "<failed, outs left set>";
        std::string text = Bytes(data, length);
        delete[] data;
        return text;
    }
};

// Dispatches this thread's messages (the DDE traffic of its instances) until the program ends;
// its exit code, or STILL_ACTIVE after 20 s.
inline DWORD FinishProgram(HANDLE process)
{
    if (!process)
        return STILL_ACTIVE;
    // A watcher wakes this thread's loop when the program ends.
    DWORD self = GetCurrentThreadId();
    HANDLE watcher = CreateThread(
        [process, self] {
            WaitForSingleObject(process, win::test::ScaledMs(20000));
            PostThreadMessage(self, WM_NULL, 0, 0);
            return DWORD(0);
        },
        0, nullptr);
    bool ended = PumpUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; });
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    DWORD code = STILL_ACTIVE;
    if (ended)
        GetExitCodeProcess(process, &code);
    return code;
}

// Each test meets its programs in a rendezvous folder of its own, on the real clock.
class DdeLayerFixture : public ProgramsFixture
{
protected:
    DdeLayerFixture() : ProgramsFixture("zxdde") {}

    void SetUp() override
    {
        clock::UseReal();
        ProgramsFixture::SetUp();
    }

    // Starts a program; TearDown ends it if the test did not wait for it.
    HANDLE spawn(const std::vector<std::string>& argv)
    {
        HANDLE p = keepProgram(SpawnProcess(argv));
        EXPECT_NE(p, nullptr) << argv.front();
        return p;
    }

    DWORD finish(HANDLE process) { return FinishProgram(process); }

    static std::string readFile(const std::string& path) { return ReadWholeFile(path); }
};

} // namespace win::test
