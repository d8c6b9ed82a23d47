/*
 * Packs each browser event into an array of VARIANTs and calls Invoke on the advised sinks with
 * it. Events that only inform go straight to Raise, while those a sink may cancel go through
 * RaiseBefore, which hands out a pointer to a local flag and reads the verdict from it afterwards.
 * Strings and referenced values are locals of the raising function, so a sink that wants to keep
 * an argument must copy it before its Invoke returns.
 */
#include "platform/browser/BrowserEvents.h"

#include "platform/browser/Browser.h"

#include <vector>

namespace win::browser {

namespace {

// A BSTR that lives as long as the event's call.
class EventText
{
public:
    explicit EventText(const std::string& text) : m_bstr(BstrFromBytes(text)) {}
    ~EventText() { SysFreeString(m_bstr); }
    EventText(const EventText&) = delete;
    EventText& operator=(const EventText&) = delete;
    BSTR get() const { return m_bstr; }

private:
    // Owned here alone, hence no copying: a second owner would free the same string again.
    BSTR m_bstr;
};

// The VARIANT only borrows the string, so text must outlive it and the VARIANT must not be
// cleared.
VARIANT Text(const EventText& text)
{
    VARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = text.get();
    return v;
}

VARIANT Long(LONG value)
{
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// Holds the address of target, which must stay in place until the sinks have returned.
VARIANT RefTo(VARIANT& target)
{
    VARIANT v{};
    v.vt = VT_VARIANT | VT_BYREF;
    v.pvarVal = &target;
    return v;
}

} // namespace

BrowserEvents::BrowserEvents(IConnectionPointContainer& owner) : m_point(owner, DIID_DWebBrowserEvents2) {}

void BrowserEvents::Raise(DISPID id, VARIANT* args, UINT count)
{
    m_point.ForEach<IDispatch>([&](IDispatch* sink) {
        // Sinks share one argument array, so what one writes through a reference is there for the
        // next. Invoke's result is dropped.
        DISPPARAMS params{args, nullptr, count, 0};
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    });
}

bool BrowserEvents::RaiseBefore(DISPID id, const std::string& url, LONG flags, const std::string* frameAddress)
{
    const EventText urlText(url), empty(""), frameText(frameAddress ? *frameAddress : std::string());
    VARIANT urlValue = Text(urlText), flagsValue = Long(flags), target = Text(empty), headers = Text(empty);
    VARIANT postData{}; // VT_EMPTY: a navigation of ours never posts
    // Starts false, so with no sinks, or none that writes to it, the navigation goes ahead.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT cancelRef{};
    cancelRef.vt = VT_BOOL | VT_BYREF;
    cancelRef.pboolVal = &cancel;
    std::vector<VARIANT> args;
    // The array runs backwards, so the optional seventh argument goes in first. The address ends
    // up at index 5 without it and at index 6 with it.
    if (frameAddress)
        args.push_back(Text(frameText));
    args.push_back(cancelRef);
    args.push_back(RefTo(headers));
    args.push_back(RefTo(postData));
    args.push_back(RefTo(target));
    args.push_back(RefTo(flagsValue));
    args.push_back(RefTo(urlValue));
    Raise(id, args.data(), UINT(args.size()));
    // Any nonzero value counts as a cancel, not just VARIANT_TRUE.
    return cancel != VARIANT_FALSE;
}

bool BrowserEvents::BeforeNavigate2(const std::string& url, LONG flags)
{
    return RaiseBefore(DISPID_BEFORENAVIGATE2, url, flags, nullptr);
}

bool BrowserEvents::ClickedBeforeNavigate2(const std::string& url, const std::string& clickedFrameOrigin,
                                           LONG flags)
{
    // Same event id as the plain form; a sink can tell them apart by the count, seven arguments
    // instead of six.
    return RaiseBefore(DISPID_BEFORENAVIGATE2, url, flags, &clickedFrameOrigin);
}

bool BrowserEvents::FrameBeforeNavigate(const std::string& url, const std::string& frameAddress, LONG flags)
{
    return RaiseBefore(DISPID_FRAMEBEFORENAVIGATE, url, flags, &frameAddress);
}

void BrowserEvents::NavigateComplete2(const std::string& url)
{
    const EventText text(url);
    VARIANT value = Text(text);
    VARIANT arg = RefTo(value);
    Raise(DISPID_NAVIGATECOMPLETE2, &arg, 1);
}

void BrowserEvents::NavigateError(const std::string& url, LONG statusCode)
{
    const EventText urlText(url), empty("");
    VARIANT urlValue = Text(urlText), target = Text(empty), status = Long(statusCode);
    VARIANT args[] = {RefTo(status), RefTo(target), RefTo(urlValue)};
    Raise(DISPID_NAVIGATEERROR, args, 3);
}

void BrowserEvents::DownloadBegin()
{
    Raise(DISPID_DOWNLOADBEGIN, nullptr, 0);
}

void BrowserEvents::DownloadComplete()
{
    Raise(DISPID_DOWNLOADCOMPLETE, nullptr, 0);
}

void BrowserEvents::ProgressChange(LONG progress, LONG maximum)
{
    // Reversed for DISPPARAMS: progress 30 of 100 is sent as {100, 30}.
    VARIANT args[2] = {Long(maximum), Long(progress)};
    Raise(DISPID_PROGRESSCHANGE, args, 2);
}

void BrowserEvents::TitleChange(const std::string& text)
{
    const EventText title(text);
    VARIANT arg = Text(title);
    Raise(DISPID_TITLECHANGE, &arg, 1);
}

void BrowserEvents::StatusTextChange(const std::string& text)
{
    const EventText status(text);
    VARIANT arg = Text(status);
    Raise(DISPID_STATUSTEXTCHANGE, &arg, 1);
}

bool BrowserEvents::NewWindow(const std::string& url)
{
    return RaiseBefore(DISPID_NEWWINDOW, url, 0, nullptr);
}

} // namespace win::browser
