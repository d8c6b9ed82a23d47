#!/usr/bin/env python3
# A stand-in for Chromium on the control's pipe (fd 3 in, fd 4 out, messages ended by NUL) that
# answers every command and replays one order of events a busy Chromium produces: the stop of the
# page it opened with arrives only after the control's first navigation was sent, and the page
# asked for comes half a second later. Ends on Browser.close or when the pipe closes.
import json
import os
import select
import time

TARGET, SESSION, LOADER = "TARGET1", "SESSION1", "LOADER1"
pipe_in, pipe_out = 3, 4
pending = b""
later = []  # (due time, message) sent in order once due


def send(message):
    os.write(pipe_out, json.dumps(message).encode() + b"\0")


def event(method, params):
    return {"method": method, "params": params, "sessionId": SESSION}


def answer(command):
    method, params = command.get("method", ""), command.get("params", {})
    result = {}
    if method == "Browser.getVersion":
        result = {"product": "LateFirstStop/1"}
    elif method == "Target.createTarget":
        result = {"targetId": TARGET}
    elif method == "Target.attachToTarget":
        result = {"sessionId": SESSION}
    elif method == "Runtime.evaluate":
        result = {"result": {"type": "string", "value": "Late page"}}
    elif method == "Page.navigate":
        result = {"frameId": TARGET, "loaderId": LOADER}
    reply = {"id": command["id"], "result": result}
    if "sessionId" in command:
        reply["sessionId"] = command["sessionId"]
    send(reply)
    if method == "Page.navigate":
        url = params["url"]
        send(event("Page.frameStoppedLoading", {"frameId": TARGET}))
        due = time.monotonic() + 0.5
        frame = {"id": TARGET, "loaderId": LOADER, "url": url, "securityOrigin": url, "mimeType": "text/html"}
        later.extend([(due, event("Page.frameStartedLoading", {"frameId": TARGET})),
                      (due, event("Page.frameNavigated", {"frame": frame, "type": "Navigation"})),
                      (due, event("Page.frameStoppedLoading", {"frameId": TARGET}))])
    return method != "Browser.close"


running = True
while running:
    timeout = max(0.0, later[0][0] - time.monotonic()) if later else None
    readable, _, _ = select.select([pipe_in], [], [], timeout)
    while later and later[0][0] <= time.monotonic():
        send(later.pop(0)[1])
    if not readable:
        continue
    data = os.read(pipe_in, 65536)
    if not data:
        break
    pending += data
    while running and b"\0" in pending:
        text, pending = pending.split(b"\0", 1)
        running = answer(json.loads(text))
