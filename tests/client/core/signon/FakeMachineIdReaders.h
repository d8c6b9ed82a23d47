/*
 * Each override goes through Answer, which appends the call's short name to calls and returns a
 * copy of the matching public field. A test fills the fields before handing the object over and
 * compares calls afterwards.
 */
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
    // Nothing empties this list, so calls add up; a fresh object for each case keeps it
    // comparable.
    std::vector<std::string> calls;

    std::vector<std::string> DiskSerialTexts() override { return Answer("texts", kernelTexts); }
    std::vector<IdentifyWords> DiskIdentifyData() override { return Answer("identify", identify); }
    std::optional<std::string> InstallId() override { return Answer("install id", installId); }
    std::vector<AdapterAddress> AdapterAddresses() override { return Answer("adapters", adapters); }

private:
    template <class Value> Value Answer(const char* call, const Value& value)
    {
        calls.push_back(call);
        return value;
    }
};
