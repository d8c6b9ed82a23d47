/*
 * Keeps a table from service number to a borrowed receiver pointer, and looks the number up afresh
 * for each notification, so a change made with Set counts from the next one on.
 */
#include "buddylist/service/CServiceRoutes.h"

void CServiceRoutes::Set(uint16_t number, IServiceReceiver* receiver)
{
    // Null erases instead of being stored, so Find's null means only "no receiver"; a second Set
    // for a number replaces the first.
    if (receiver)
        m_receivers[number] = receiver;
    else
        m_receivers.erase(number);
}

IServiceReceiver* CServiceRoutes::Find(uint16_t number) const
{
    const auto found = m_receivers.find(number);
    return found == m_receivers.end() ? nullptr : found->second;
}

void CServiceRoutes::Data(uint32_t handle, uint16_t number, uint16_t code, const std::string& text,
                          const uint8_t* data, uint32_t length, uint32_t extra) const
{
    if (IServiceReceiver* receiver = Find(number))
        receiver->OnServiceData(handle, code, text, data, length, extra);
}

void CServiceRoutes::Ready(uint32_t handle, uint16_t number) const
{
    if (IServiceReceiver* receiver = Find(number))
        receiver->OnServiceReady(handle);
}

void CServiceRoutes::Lost(uint32_t handle, uint16_t number) const
{
    if (IServiceReceiver* receiver = Find(number))
        receiver->OnServiceLost(handle);
}
