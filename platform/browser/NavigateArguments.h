#pragma once
// Navigate's arguments as the hosts of the control pass them: the address, and the flags (a
// 16-bit integer) when given, in DISPPARAMS order (the last argument first). The address's string
// lives as long as the object.

#include "platform/com/Com.h"

#include <optional>
#include <string>
#include <vector>

namespace win::browser {

class NavigateArguments
{
public:
    explicit NavigateArguments(const std::string& url, std::optional<SHORT> flags = std::nullopt)
    {
        if (flags) {
            VARIANT f{};
            f.vt = VT_I2;
            f.iVal = *flags;
            m_args.push_back(f);
        }
        VARIANT address{};
        address.vt = VT_BSTR;
        address.bstrVal = BstrFromBytes(url);
        m_args.push_back(address);
    }
    ~NavigateArguments() { SysFreeString(m_args.back().bstrVal); }
    NavigateArguments(const NavigateArguments&) = delete;
    NavigateArguments& operator=(const NavigateArguments&) = delete;

    // A copy for calls that take the arguments by value; the string stays this object's.
    std::vector<VARIANT> args() const { return m_args; }
    DISPPARAMS params() { return {m_args.data(), nullptr, UINT(m_args.size()), 0}; }

private:
    std::vector<VARIANT> m_args;
};

} // namespace win::browser
