/*
 * Reads disk serials, IDENTIFY data and adapter addresses below the two roots given at
 * construction. Both disk queries walk FixedDisks, so they share one order and one choice of
 * disks, while the adapter query walks class/net by itself. A source that cannot be read is
 * skipped or gives an empty text instead of an error. These queries cache nothing, so each call
 * looks at the system afresh.
 */
#include "client/core/signon/LinuxMachineIdReaders.h"

#include "client/core/signon/InstallId.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxSysFile = 4096;

// A small sysfs file, at most kMaxSysFile bytes; false when it cannot be read.
bool ReadSysFile(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The buffer starts at full size and is cut to the bytes that came. A file shorter than that
    // sets eof and fail but not bad, so it still counts as read.
    out.assign(kMaxSysFile, '\0');
    in.read(out.data(), std::streamsize(out.size()));
    if (in.bad())
        return false;
    out.resize(size_t(in.gcount()));
    return true;
}

std::string FirstLine(std::string text)
{
    // The explicit length 2 keeps the zero byte in the search set; a plain literal would end
    // before it. When neither byte is found, npos is clamped to the size and the text stays whole.
    text.resize(std::min(text.find_first_of(std::string("\n\0", 2)), text.size()));
    return text;
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// The unit serial number page: page code 0x80, a big-endian length, then the serial bytes.
std::string SerialFromVpdPage(const std::string& page)
{
    if (page.size() < 4 || uint8_t(page[1]) != 0x80)
        return {};
    // Length bytes 00 14 (hexadecimal) give 20. The clamp below stops a page that claims more
    // bytes than were read from yielding more than it holds.
    const size_t length = size_t(uint8_t(page[2])) << 8 | uint8_t(page[3]);
    std::string serial = page.substr(4, std::min(length, page.size() - 4));
    return FirstLine(serial);
}

std::vector<std::string> SortedEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code forms keep a missing or unreadable folder from throwing; the names gathered
    // so far are returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool ParseAddress(const std::string& text, AdapterAddress& out)
{
    // "aa:bb:cc:dd:ee:ff"
    if (text.size() != 17)
        return false;
    // Each byte takes three characters: byte 2 comes from text[6] and text[7], and text[8] must be
    // the colon. The digits "ac" give 10 * 16 + 12 = 172. On false, out may already be partly
    // written.
    for (size_t i = 0; i < 6; ++i) {
        unsigned value = 0;
        for (size_t j = 0; j < 2; ++j) {
            const char c = text[3 * i + j];
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = unsigned(c - 'A' + 10);
            else
                return false;
            value = value * 16 + digit;
        }
        if (i < 5 && text[3 * i + 2] != ':')
            return false;
        out[i] = uint8_t(value);
    }
    return true;
}

} // namespace

LinuxMachineIdReaders::LinuxMachineIdReaders(std::string sysRoot, std::string devRoot)
    : m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot))
{
}

std::vector<std::string> LinuxMachineIdReaders::FixedDisks() const
{
    const fs::path block = fs::path(m_sysRoot) / "block";
    std::vector<std::string> disks;
    for (const std::string& name : SortedEntries(block)) {
        const fs::path dir = block / name;
        std::string removable;
        if (!Exists(dir / "device"))
            continue; // loop, ram, device-mapper and other devices with nothing behind them
        // A disk whose removable file cannot be read is kept; only a value that was read and is
        // not 0 drops it.
        if (ReadSysFile(dir / "removable", removable) && FirstLine(removable) != "0")
            continue;
        disks.push_back(name);
    }
    // Comparing lengths first puts sdb before sdaa, which plain text order would reverse.
    std::sort(disks.begin(), disks.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return disks;
}

std::vector<std::string> LinuxMachineIdReaders::DiskSerialTexts()
{
    std::vector<std::string> texts;
    const fs::path block = fs::path(m_sysRoot) / "block";
    for (const std::string& name : FixedDisks()) {
        const fs::path dir = block / name;
        std::string raw, serial;
        if (ReadSysFile(dir / "device" / "vpd_pg80", raw))
            serial = SerialFromVpdPage(raw);
        if (serial.empty() && ReadSysFile(dir / "device" / "serial", raw))
            serial = FirstLine(raw);
        if (serial.empty() && ReadSysFile(dir / "serial", raw))
            serial = FirstLine(raw);
        // An empty text is added too, so that positions here match those in FixedDisks.
        texts.push_back(serial);
    }
    return texts;
}

std::vector<IdentifyWords> LinuxMachineIdReaders::DiskIdentifyData()
{
    std::vector<IdentifyWords> answers;
    for (const std::string& name : FixedDisks()) {
        const std::string device = m_devRoot + "/" + name;
        const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // A disk that cannot be opened leaves no gap, so positions in the answers need not match
        // FixedDisks.
        if (fd < 0)
            continue;
        IdentifyWords words{};
        // The ioctl writes through a bare pointer, so this size check is what ties the array to
        // the 512 bytes it fills.
        static_assert(sizeof words == 512, "IDENTIFY data is 512 bytes");
        if (::ioctl(fd, HDIO_GET_IDENTITY, words.data()) == 0)
            answers.push_back(words);
        ::close(fd);
    }
    return answers;
}

std::optional<std::string> LinuxMachineIdReaders::InstallId()
{
    return StoredInstallId();
}

std::vector<AdapterAddress> LinuxMachineIdReaders::AdapterAddresses()
{
    constexpr int kLoopbackType = 772; // ARPHRD_LOOPBACK
    const fs::path net = fs::path(m_sysRoot) / "class" / "net";
    std::vector<AdapterAddress> withDevice, all;
    for (const std::string& name : SortedEntries(net)) {
        const fs::path dir = net / name;
        std::string type, address;
        // An adapter whose type cannot be read is not taken for loopback and goes on to the
        // address checks.
        if (ReadSysFile(dir / "type", type) && std::atoi(FirstLine(type).c_str()) == kLoopbackType)
            continue;
        AdapterAddress a;
        if (!ReadSysFile(dir / "address", address) || !ParseAddress(FirstLine(address), a))
            continue;
        if (std::all_of(a.begin(), a.end(), [](uint8_t b) { return b == 0; }))
            continue;
        all.push_back(a);
        if (Exists(dir / "device"))
            withDevice.push_back(a);
    }
    return withDevice.empty() ? all : withDevice;
}
