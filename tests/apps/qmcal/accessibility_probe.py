# Reads the picker through the accessibility registry as a screen reader would, asks the test that runs it to
# press a key ("KEY Right" on standard output, answered by a line on standard input), and presses OK.
# Usage: accessibility_probe.py APP_NAME DIALOG_TITLE EXPECTED_SELECTED EXPECTED_AFTER_RIGHT
import sys

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def ask(command):
    print(command, flush=True)
    sys.stdin.readline()


def states(acc):
    return set(acc.getState().getStates())


def find(root, predicate, depth=0):
    if predicate(root):
        return root
    if depth > 8:
        return None
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            hit = find(child, predicate, depth + 1)
            if hit is not None:
                return hit
    return None


def main():
    app_name, title, selected_name, after_name = sys.argv[1:5]
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in desktop if a is not None and a.name == app_name]
    if len(apps) != 1:
        fail("the registry lists %d applications named %s" % (len(apps), app_name))
    app = apps[0]
    dialog = find(app, lambda a: a.getRole() == pyatspi.ROLE_DIALOG and a.name == title)
    if dialog is None:
        fail("no dialog named %s" % title)
    table = find(dialog, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
    if table is None:
        fail("no table in the dialog")
    t = table.queryTable()
    if (t.nRows, t.nColumns) != (6, 7) or table.childCount != 42:
        fail("the table has %dx%d cells and %d children" % (t.nRows, t.nColumns, table.childCount))
    selected = [c for c in table if pyatspi.STATE_SELECTED in states(c)]
    if [c.name for c in selected] != [selected_name]:
        fail("selected cells: %s" % [c.name for c in selected])
    if pyatspi.STATE_FOCUSED not in states(selected[0]):
        fail("the selected cell is not focused")
    calendar = table.parent
    buttons = [calendar.getChildAtIndex(i) for i in range(calendar.childCount)]
    names = [b.name for b in buttons if b.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    if names[0] != "Previous month" or names[-1] != "Next month":
        fail("the header's buttons are %s" % names)
    ok = find(dialog, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK")
    cancel = find(dialog, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Cancel")
    if ok is None or cancel is None:
        fail("OK or Cancel is missing")
    extents = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        fail("OK has no extents")

    seen = []
    loop = GLib.MainLoop()

    def on_event(event):
        if event.detail1 == 1 and event.source is not None and event.source.name == after_name:
            seen.append(event.type)
            loop.quit()

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:selected")
    GLib.timeout_add_seconds(20, loop.quit)
    ask("KEY Right")
    loop.run()
    if not seen:
        fail("no selection event for %s" % after_name)
    now = [c.name for c in table if pyatspi.STATE_SELECTED in states(c)]
    if now != [after_name]:
        fail("selected after Right: %s" % now)

    action = ok.queryAction()
    if action.nActions < 1 or action.getName(0) != "press":
        fail("OK has no press action")
    action.doAction(0)
    print("DONE", flush=True)


main()
