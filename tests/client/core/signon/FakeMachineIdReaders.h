#pragma once
// Machine identifier sources fed by the test, recording which were asked, in order.

#include "client/core/signon/IMachineIdReaders.h"

#include <optional>
#include <string>
#include <vector>

class FakeMachineIdReaders : public IMachineIdReaders
{
public:
    std::vector<std::string> kernelTexts;
    std::vector<IdentifyWords> identify;
    std::optional<std::string> installId;
    std::vector<AdapterAddress> adapters;
    std::vector<std::string> calls;

    std::vector<std::string> DiskSerialTexts() override
    {
        calls.push_back("texts");
        return kernelTexts;
    }
    std::vector<IdentifyWords> DiskIdentifyData() override
    {
        calls.push_back("identify");
        return identify;
    }
    std::optional<std::string> InstallId() override
    {
        calls.push_back("install id");
        return installId;
    }
    std::vector<AdapterAddress> AdapterAddresses() override
    {
        calls.push_back("adapters");
        return adapters;
    }
};
