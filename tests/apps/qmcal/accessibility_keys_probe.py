# Hears a program used by keys alone, as a screen reader does: for each step it asks the test that runs it to press
# a key ("KEY Right" on standard output, answered by a line on standard input), waits for the event the step names
# from the object it names, and says it heard it ("HEARD kind name").
# Usage: accessibility_keys_probe.py APP_NAME STEP... where a STEP is KEY:EVENT_KIND:SOURCE_NAME, e.g.
# Right:object:state-changed:focused:red (KEY "-" presses nothing; state changes count only when set).
import sys

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def step(key, kind, name):
    loop = GLib.MainLoop()
    heard = []

    def on_event(event):
        if kind.startswith("object:state-changed:") and event.detail1 != 1:
            return
        if event.source is not None and event.source.name == name:
            heard.append(event)
            loop.quit()

    pyatspi.Registry.registerEventListener(on_event, kind)
    if key != "-":
        print("KEY " + key, flush=True)
        sys.stdin.readline()
    GLib.timeout_add_seconds(20, loop.quit)
    if not heard:
        loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, kind)
    if not heard:
        fail("after %s no %s event from %s" % (key, kind, name))
    print("HEARD %s %s" % (kind, name), flush=True)
    sys.stdin.readline()


def main():
    app_name = sys.argv[1]
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == app_name]
    if len(apps) != 1:
        fail("the registry lists %d applications named %s" % (len(apps), app_name))
    for s in sys.argv[2:]:
        key, rest = s.split(":", 1)
        kind, name = rest.rsplit(":", 1)
        step(key, kind, name)
    print("DONE", flush=True)


main()
