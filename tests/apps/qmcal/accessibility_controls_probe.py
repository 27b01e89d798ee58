# Reads a form of a label, a check box and two push buttons through the accessibility registry, toggles the
# check box by its action, asks the test that runs it to move the focus ("FOCUS" on standard output, answered by
# a line on standard input) and hears both changes.
# Usage: accessibility_controls_probe.py APP_NAME FORM_TITLE CHECK_BOX_EXTENTS (x,y,width,height in screen pixels)
import sys

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def states(acc):
    return set(acc.getState().getStates())


def wait_for(kind, source_name):
    """Runs the event loop until an event of the kind with detail1 1 comes from the named object."""
    loop = GLib.MainLoop()
    seen = []

    def on_event(event):
        if event.detail1 == 1 and event.source is not None and event.source.name == source_name:
            seen.append(event)
            loop.quit()

    pyatspi.Registry.registerEventListener(on_event, kind)
    return loop, seen, on_event


def run(loop, seen, on_event, kind, what):
    GLib.timeout_add_seconds(20, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, kind)
    if not seen:
        fail("no %s event for %s" % (kind, what))


def main():
    app_name, title, extents = sys.argv[1], sys.argv[2], [int(v) for v in sys.argv[3].split(",")]
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == app_name]
    if len(apps) != 1:
        fail("the registry lists %d applications named %s" % (len(apps), app_name))
    frames = [w for w in apps[0] if w.name == title]
    if len(frames) != 1 or frames[0].getRole() != pyatspi.ROLE_FRAME:
        fail("no frame named %s" % title)
    children = [(c.getRole(), c.name) for c in frames[0]]
    expected = [(pyatspi.ROLE_LABEL, "Name of the day"), (pyatspi.ROLE_CHECK_BOX, "Bold"),
                (pyatspi.ROLE_PUSH_BUTTON, "Apply"), (pyatspi.ROLE_PUSH_BUTTON, "Close")]
    if children != expected:
        fail("the frame holds %s" % children)
    label, box, apply_button, close_button = list(frames[0])
    if pyatspi.STATE_FOCUSABLE in states(label) or pyatspi.STATE_FOCUSABLE not in states(box):
        fail("focusable: the label %s, the check box %s" % (pyatspi.STATE_FOCUSABLE in states(label),
                                                              pyatspi.STATE_FOCUSABLE in states(box)))
    if pyatspi.STATE_CHECKED in states(box) or pyatspi.STATE_FOCUSED not in states(box):
        fail("the check box starts checked or without the focus")
    if pyatspi.STATE_IS_DEFAULT not in states(apply_button) or pyatspi.STATE_IS_DEFAULT in states(close_button):
        fail("Apply is not the only default button")
    e = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if [e.x, e.y, e.width, e.height] != extents:
        fail("the check box's extents are %s" % [e.x, e.y, e.width, e.height])

    loop, seen, handler = wait_for("object:state-changed:checked", "Bold")
    action = box.queryAction()
    if action.getName(0) != "toggle" or not action.doAction(0):
        fail("the check box has no toggle action")
    run(loop, seen, handler, "object:state-changed:checked", "Bold")
    if pyatspi.STATE_CHECKED not in states(box):
        fail("the check box is not checked after its toggle")

    loop, seen, handler = wait_for("object:state-changed:focused", "Close")
    print("FOCUS", flush=True)
    sys.stdin.readline()
    run(loop, seen, handler, "object:state-changed:focused", "Close")
    if pyatspi.STATE_FOCUSED in states(box):
        fail("the check box kept the focus")
    print("DONE", flush=True)


main()
