#pragma once
// 2048 "ParametersList" of "ZX_Version": the automation service's version, 0x00010000 (1.0).
// Encoding writes the own version; decoding stores the number as the peer's version.

#include "client/browser/dde/ZxDdeTypeCodes.h"
#include "client/browser/messages/ZxDdeMessage.h"

constexpr uint32_t kZxDdeServiceVersion = 0x00010000;

class ZxVersionMsg : public ZxDdeMessage
{
public:
    ZxVersionMsg() : ZxDdeMessage(kSingleForm) {}
    int32_t typeCode() const override { return kZxDdeVersion; }

    uint32_t m_version = kZxDdeServiceVersion;
    uint32_t m_peerVersion = 0;

protected:
    void walkFields(ZxDdeFields& fields) override;
};
