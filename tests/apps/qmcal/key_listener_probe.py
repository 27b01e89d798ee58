# A screen reader's key listener on the accessibility registry: for each step it asks the test to press a key
# ("KEY Right", answered by a line on standard input) while it listens, consumes the key or lets it pass, and says
# what it heard ("HEARD Right 65363 consumed").
# Usage: key_listener_probe.py STEP... where a STEP is NAME:consume or NAME:pass (NAME as the registry names the
# key: Right, Return, a...).
import sys

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


steps = [arg.split(":") for arg in sys.argv[1:]]
consumed = set(name for name, verdict in steps if verdict == "consume")
heard = []


def on_key(event):
    if event.type != pyatspi.KEY_PRESSED_EVENT:
        return False
    verdict = event.event_string in consumed
    heard.append("%s %d %s" % (event.event_string, event.id, "consumed" if verdict else "passed"))
    return verdict


pyatspi.Registry.registerKeystrokeListener(on_key, kind=(pyatspi.KEY_PRESSED_EVENT,), synchronous=True,
                                           preemptive=True)
for name, verdict in steps:
    loop = GLib.MainLoop()
    del heard[:]
    print("KEY " + name, flush=True)
    # The test's answer comes once the key was handled; meanwhile the loop serves the registry's call.
    watch = GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, lambda *unused: loop.quit() or False)
    timeout = GLib.timeout_add_seconds(20, loop.quit)
    loop.run()
    GLib.source_remove(timeout)
    sys.stdin.readline()
    if len(heard) != 1:
        fail("after %s the listener heard %s" % (name, heard))
    print("HEARD " + heard[0], flush=True)
    sys.stdin.readline()
pyatspi.Registry.deregisterKeystrokeListener(on_key, kind=(pyatspi.KEY_PRESSED_EVENT,))
print("DONE", flush=True)
