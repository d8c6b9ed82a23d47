/*
 * Sends an event to the connected clients by calling Invoke on each one's IDispatch, ignoring the
 * results.
 */
#include "platform/framework/COleEventSource.h"

#include <algorithm>

namespace win {

COleEventSource::COleEventSource(IConnectionPointContainer& owner, REFIID eventIid,
                                 std::function<void(bool)> onAdvise)
    : m_point(owner, eventIid, std::move(onAdvise))
{
}

void COleEventSource::FireEvent(DISPID id, std::vector<VARIANTARG> args)
{
    // DISPPARAMS holds arguments last first, so callers pass (a, b, c) in natural order and
    // clients receive c, b, a.
    std::reverse(args.begin(), args.end());
    m_point.ForEach<IDispatch>([&](IDispatch* client) {
        DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
        client->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                       nullptr);
    });
}

} // namespace win
