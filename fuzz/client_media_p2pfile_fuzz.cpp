// A file partner's stream on the receiving side, cut into receives of any size, through the frame
// reassembly into the file thread's block handler; the first bytes choose the announced size and
// what stands at the chosen name (nothing, a file, a link to a file elsewhere). Whatever arrives,
// the chosen name afterwards holds what stood there or exactly the first announced bytes of the
// payloads (the latter only when all of them came), nothing else is left in its folder, and the
// file a link named is never written.
#include "client/media/files/CP2PFile.h"
#include "client/media/peer/PeerFrameReassembler.h"
#include "fuzz/PieceInput.h"
#include "platform/net/WinSock.h"
#include "platform/user/core/WinUser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Folders
{
    std::string root, in, chosen, victim;
};

const Folders& Place()
{
    // Never destroyed: the removal at exit still reads it.
    static const Folders& folders = *[] {
        // In memory where the system has such a folder: on a disk, creating and renaming files
        // costs most of each run.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "zxp2pfuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        auto* f = new Folders{pattern, pattern + "/in", pattern + "/in/chosen.bin", pattern + "/victim.bin"};
        fs::create_directory(f->in);
        std::atexit([] { fs::remove_all(Place().root); });
        if (!win::AfxSocketInit())
            std::abort();
        return f;
    }();
    return folders;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Folders& place = Place();
    for (const auto& entry : fs::directory_iterator(place.in))
        fs::remove(entry.path());
    const std::string old = "what stood there";
    Write(place.victim, old);

    PieceInput in(data, size);
    const uint8_t shape = in.byte();
    const uint32_t announced = shape & 4 ? in.number() : in.number() % 1024;
    const size_t chunk = size_t(in.byte()) + 1;
    const int before = shape % 3; // 0 nothing, 1 a file, 2 a link to the victim
    if (before == 1)
        Write(place.chosen, old);
    if (before == 2 && ::symlink(place.victim.c_str(), place.chosen.c_str()) != 0)
        std::abort();
    const std::string stream = in.rest();

    auto link = std::make_shared<files::FileTransferLink>(nullptr, false, place.chosen, announced);
    const win::SOCKET socket = win::socket(AF_INET, SOCK_STREAM, 0);
    auto* thread = new files::CP2PFile(link, socket);
    if (!thread->InitInstance())
        std::abort();
    std::string payloads;
    peer::PeerFrameReassembler reassembler([&](std::span<const uint8_t> payload) {
        payloads.append(reinterpret_cast<const char*>(payload.data()), payload.size());
        thread->OnBlock(payload);
    });
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    for (size_t at = 0; at < stream.size(); at += chunk)
        if (!reassembler.Take(std::span(bytes + at, std::min(chunk, stream.size() - at))))
            break;
    // The connection's end, however it came.
    delete thread;
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    }

    if (link->bytesReceived > announced)
        __builtin_trap();
    const bool complete = link->Complete();
    if (complete != (payloads.size() >= announced))
        __builtin_trap();
    struct stat st
    {
    };
    const bool present = ::lstat(place.chosen.c_str(), &st) == 0;
    if (complete) {
        if (!present || !S_ISREG(st.st_mode) || (st.st_mode & 077) != 0 ||
            Read(place.chosen) != payloads.substr(0, announced))
            __builtin_trap();
    } else if (before == 0 ? present : !present || (before == 1 ? !S_ISREG(st.st_mode) || Read(place.chosen) != old
                                                                 : !S_ISLNK(st.st_mode))) {
        __builtin_trap();
    }
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(place.in))
        ++entries;
    if (entries != (complete || before ? 1u : 0u) || Read(place.victim) != old)
        __builtin_trap();
    return 0;
}
