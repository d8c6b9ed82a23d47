#pragma once
// Where the machine identifier comes from: the disks' serial numbers, this installation's own
// random identifier and the network adapters' addresses. The running client reads them from the
// system and the home folder (LinuxMachineIdReaders); tests feed values of their own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// ATA IDENTIFY DEVICE data: 256 words; the serial number is words 10 to 19.
using IdentifyWords = std::array<uint16_t, 256>;
using AdapterAddress = std::array<uint8_t, 6>;

class IMachineIdReaders
{
public:
    virtual ~IMachineIdReaders() = default;

    // The serial text the kernel shows for each fixed disk, in drive order ("" for a disk that
    // shows none). Readable without privileges.
    virtual std::vector<std::string> DiskSerialTexts() = 0;
    // The IDENTIFY data of each fixed disk that answers, in drive order; nothing where the
    // privileges are missing.
    virtual std::vector<IdentifyWords> DiskIdentifyData() = 0;
    // This installation's random identifier, made and kept the first time it is asked for;
    // nothing when it cannot be kept.
    virtual std::optional<std::string> InstallId() = 0;
    // The addresses of the network adapters other than loopback, in a stable order.
    virtual std::vector<AdapterAddress> AdapterAddresses() = 0;
};
