#!/usr/bin/env python3
# A stand-in for Chromium on the control's pipe (fd 3 in, fd 4 out, messages ended by NUL) that
# answers every command and replays two orders of events a busy Chromium produces:
# - the stop of the page it opened with arrives only after the control's first navigation was
#   sent; the page asked for comes a moment later;
# - the title asked for at the end of the first page's load is answered only after the next
#   navigation has started loading.
# With ZX_BUSY_CHROMIUM_REFUSES_RELOAD set it replays a third instead: right after a page moved
# into a new renderer, and until it stopped loading, a reload is refused ("Not attached to an
# active page"); the page's stop still comes.
# With ZX_BUSY_CHROMIUM_STARTS_WHEN set to a path it starts slowly: it reads nothing of its pipe
# until that file exists. With ZX_BUSY_CHROMIUM_OPENS_WHEN set to a path it makes pages slowly: it
# answers a Target.createTarget (and reads nothing more) only once that file exists. With
# ZX_BUSY_CHROMIUM_ENABLES_LATE set to a path it turns a page's events on slowly: it makes that
# file when Page.enable comes and answers it a second later, and a page navigated before that
# answer sends no events, as Chromium sends none of a domain not on yet (titles are not held then).
# With ZX_BUSY_CHROMIUM_OVERTAKES_WITH set to an address it replays a fourth: the second page asked
# for starts loading, then a navigation to that address (one the page asked for before, of a
# scheme nothing loads) starts after it and takes its place, and stops; the second page never
# comes unless it is asked for again.
# Ends on Browser.close or when the pipe closes.
import json
import os
import select
import time

TARGET, SESSION = "TARGET1", "SESSION1"
pipe_in, pipe_out = 3, 4
pending = b""
later = []  # (due time, message) sent in order once due
held_title = []  # the first page's title answer, held until the next navigation
navigations = 0
pages_shown = 0
refuses_reload = bool(os.environ.get("ZX_BUSY_CHROMIUM_REFUSES_RELOAD"))
opens_when = os.environ.get("ZX_BUSY_CHROMIUM_OPENS_WHEN")
enables_late = os.environ.get("ZX_BUSY_CHROMIUM_ENABLES_LATE")
page_enabled = not enables_late
location = ""
overtakes_with = os.environ.get("ZX_BUSY_CHROMIUM_OVERTAKES_WITH")


def send(message):
    global pages_shown
    pages_shown += message.get("method") == "Page.frameNavigated"
    os.write(pipe_out, json.dumps(message).encode() + b"\0")


def event(method, params):
    return {"method": method, "params": params, "sessionId": SESSION}


def reply_to(command, result):
    reply = {"id": command["id"], "result": result}
    if "sessionId" in command:
        reply["sessionId"] = command["sessionId"]
    return reply


def page_events(url, loader):
    frame = {"id": TARGET, "loaderId": loader, "url": url, "securityOrigin": url, "mimeType": "text/html"}
    return [event("Page.frameNavigated", {"frame": frame, "type": "Navigation"}),
            event("Page.frameStoppedLoading", {"frameId": TARGET})]


def refusing_answer(command, method, params):
    global navigations, location
    if method == "Page.reload" and any(e.get("method") == "Page.frameStoppedLoading" for _, e in later):
        send({"id": command["id"], "error": {"code": -32000, "message": "Not attached to an active page"},
              "sessionId": command.get("sessionId", "")})
        return
    result = {}
    if method == "Page.navigate" or method == "Page.reload":
        navigations += 1
        location = params.get("url", location)
        result = {"frameId": TARGET, "loaderId": "LOADER%d" % navigations}
    elif method == "Runtime.evaluate":
        result = {"result": {"type": "string", "value": "Page %d" % navigations}}
    send(reply_to(command, result))
    if method == "Page.navigate" or method == "Page.reload":
        send(event("Page.frameStartedLoading", {"frameId": TARGET}))
        navigated, stopped = page_events(location, "LOADER%d" % navigations)
        due = time.monotonic() + 0.2
        later.extend([(due, navigated), (due + 0.5, stopped)])


def answer(command):
    global navigations, page_enabled
    method, params = command.get("method", ""), command.get("params", {})
    if method == "Page.enable" and enables_late:
        open(enables_late, "w").close()
        later.append((time.monotonic() + 1.0, reply_to(command, {})))
        later.append((time.monotonic() + 1.0, {"enabled": True}))
        return True
    if refuses_reload and method not in ("Browser.getVersion", "Target.createTarget", "Target.attachToTarget",
                                         "Browser.close"):
        refusing_answer(command, method, params)
        return True
    result = {}
    if method == "Browser.getVersion":
        result = {"product": "BusyChromium/1"}
    elif method == "Target.createTarget":
        while opens_when and not os.path.exists(opens_when):
            time.sleep(0.02)
        result = {"targetId": TARGET}
    elif method == "Target.attachToTarget":
        result = {"sessionId": SESSION}
    elif method == "Runtime.evaluate":
        title = reply_to(command, {"result": {"type": "string", "value": "Page %d" % navigations}})
        if navigations == 1 and pages_shown == 1 and not enables_late:
            held_title.append(title)
        else:
            send(title)
        return True
    elif method == "Page.navigate":
        navigations += 1
        result = {"frameId": TARGET, "loaderId": "LOADER%d" % navigations}
    send(reply_to(command, result))
    if method == "Page.navigate" and not page_enabled:
        return True
    if method == "Page.navigate":
        url = params["url"]
        due = time.monotonic() + 0.5
        if navigations == 1:
            send(event("Page.frameStoppedLoading", {"frameId": TARGET}))
            send(event("Page.frameStartedLoading", {"frameId": TARGET}))
        elif navigations == 2 and overtakes_with:
            send(event("Page.frameStartedLoading", {"frameId": TARGET}))
            send(event("Page.frameStartedNavigating", {"frameId": TARGET, "url": overtakes_with,
                                                        "loaderId": "OVERTAKING", "navigationType": "differentDocument"}))
            send(event("Page.frameStartedLoading", {"frameId": TARGET}))
            while held_title:
                send(held_title.pop())
            later.append((due, event("Page.frameStoppedLoading", {"frameId": TARGET})))
            return True
        else:
            send(event("Page.frameStartedLoading", {"frameId": TARGET}))
            while held_title:
                send(held_title.pop())
        later.extend((due, e) for e in page_events(url, "LOADER%d" % navigations))
    return method != "Browser.close"


starts_when = os.environ.get("ZX_BUSY_CHROMIUM_STARTS_WHEN")
while starts_when and not os.path.exists(starts_when):
    time.sleep(0.02)

running = True
while running:
    timeout = max(0.0, later[0][0] - time.monotonic()) if later else None
    readable, _, _ = select.select([pipe_in], [], [], timeout)
    while later and later[0][0] <= time.monotonic():
        message = later.pop(0)[1]
        if message.get("enabled"):
            page_enabled = True
        else:
            send(message)
    if not readable:
        continue
    data = os.read(pipe_in, 65536)
    if not data:
        break
    pending += data
    while running and b"\0" in pending:
        text, pending = pending.split(b"\0", 1)
        running = answer(json.loads(text))
