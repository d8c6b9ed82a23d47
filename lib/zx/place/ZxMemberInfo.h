#pragma once
// A member's info record: the element info, then the identity texts and the member's IPv4
// address (its four bytes in network order; 0xFFFFFFFF when withheld).

#include "lib/zx/place/ZxElementInfo.h"

class ZxMemberInfo : public ZxElementInfo
{
public:
    ZxMemberInfo() = default;
    ZxMemberInfo(const ZxMemberInfo&) = default;

    uint32_t encodedSize() const override;
    // Withholds the address unless the debug switch ZX_SHOW_IPS is on.
    void write(TmblNdrStream& stream, bool full) const override;
    // forceAddress: write the real address whatever the switch says (the client never does).
    void writeWithAddress(TmblNdrStream& stream, bool full, bool forceAddress) const;
    bool read(TmblNdrStream& stream) override;
    ZxElementInfo* clone() const override;

    const std::string& realName() const { return m_realName; }
    void setRealName(const std::string& v) { m_realName = v; }
    const std::string& location() const { return m_location; }
    void setLocation(const std::string& v) { m_location = v; }
    const std::string& email() const { return m_email; }
    void setEmail(const std::string& v) { m_email = v; }
    const std::string& extraText() const { return m_extraText; }
    void setExtraText(const std::string& v) { m_extraText = v; }
    // The four address bytes as they travel, kept in memory order.
    uint32_t address() const { return m_address; }
    void setAddress(uint32_t address) { m_address = address; }

private:
    std::string m_realName;
    std::string m_location;
    std::string m_email;
    std::string m_extraText;
    uint32_t m_address = 0xFFFFFFFF;
};
