#pragma once
// The machine identifier's sources on Linux: the kernel's view of the fixed disks and network
// adapters under /sys, and the disks' IDENTIFY data where the user may open the disk devices.

#include "client/core/signon/IMachineIdReaders.h"

#include <string>
#include <vector>

class LinuxMachineIdReaders : public IMachineIdReaders
{
public:
    // The roots are there for tests, which lay out a tree of their own.
    explicit LinuxMachineIdReaders(std::string sysRoot = "/sys", std::string devRoot = "/dev");

    // Per disk the first of: the unit serial number page (device/vpd_pg80), device/serial,
    // serial.
    std::vector<std::string> DiskSerialTexts() override;
    // HDIO_GET_IDENTITY on each disk device opened read-only and non-blocking; it only hands out
    // the data the kernel keeps, and fails quietly without the rights to open the device.
    std::vector<IdentifyWords> DiskIdentifyData() override;
    // The one in the profile's secret store (StoredInstallId).
    std::optional<std::string> InstallId() override;
    // Adapters backed by a device (not bridges, tunnels or container pairs) when there are any,
    // else every adapter; loopback, and addresses that are not 6 bytes or are all zero, left
    // out. Sorted by name.
    std::vector<AdapterAddress> AdapterAddresses() override;

    // The fixed disks: block devices with a device behind them that are not removable, sorted
    // by length, then name (sda .. sdz, sdaa, nvme0n1).
    std::vector<std::string> FixedDisks() const;

private:
    std::string m_sysRoot;
    std::string m_devRoot;
};
