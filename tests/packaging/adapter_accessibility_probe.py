# Reads a toolkit example through the accessibility registry as a screen reader would: the calendar's table
# under the program's window, its 42 cells named by their dates, nothing focusable without a name; then asks the
# test that runs it to press Right ("KEY Right" on standard output, answered by a line on standard input) and
# waits for the focus and the selection to reach the next day's cell.
# Usage: adapter_accessibility_probe.py APP_NAME WINDOW_TITLE SELECTED_NAME AFTER_RIGHT_NAME FIRST_CELL LAST_DATED_CELL
# With the last two left out (GTK 4.8, whose objects are widgets only) the calendar is one object under the
# window named by the selected date, and Right renames it.
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def states(acc):
    return set(acc.getState().getStates())


def walk(root, depth=0):
    yield root, depth
    if depth > 12:
        return
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def describe(acc):
    return "%s %r" % (acc.getRoleName(), acc.name)


def the_window(app_name, title):
    # A loaded machine may show the window before the toolkit's bridge has registered the program: ask again
    # for a while.
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        apps = [a for a in desktop if a is not None and a.name == app_name]
        windows = [w for w in apps[0] if w is not None and w.name == title] if len(apps) == 1 else []
        if len(windows) == 1:
            return apps[0], windows[0]
        time.sleep(0.1)
    if len(apps) != 1:
        fail("the registry lists %d applications named %s: %s" % (len(apps), app_name, [a.name for a in desktop]))
    fail("the application has %d windows named %s: %s" % (len(windows), title, [describe(w) for w in apps[0]]))


def the_table(window, selected_name, first_cell, last_cell):
    tables = [a for a, _ in walk(window) if a.getRole() == pyatspi.ROLE_TABLE]
    if len(tables) != 1:
        fail("the window holds %d tables: %s" % (len(tables), [describe(a) for a, _ in walk(window)]))
    table = tables[0]
    t = table.queryTable()
    if (t.nRows, t.nColumns) != (6, 7) or table.childCount != 42:
        fail("the table has %dx%d cells and %d children" % (t.nRows, t.nColumns, table.childCount))
    cells = [table.getChildAtIndex(i) for i in range(42)]
    if any(c.getRole() != pyatspi.ROLE_TABLE_CELL for c in cells):
        fail("the table's children are not all cells: %s" % [describe(c) for c in cells])
    # Cells the calendar paints blank (the sixth row of a short month) have no date and do not show.
    named = [c.name for c in cells if c.name]
    if named != [c.name for c in cells[: len(named)]] or named[0] != first_cell or named[-1] != last_cell:
        fail("the cells are named %s" % [c.name for c in cells])
    if len(set(named)) != len(named) or any(pyatspi.STATE_SHOWING in states(c) for c in cells[len(named) :]):
        fail("the cells are named %s, the blank ones showing" % [c.name for c in cells])
    if t.getAccessibleAt(2, 3).name != named[2 * 7 + 3]:
        fail("the cell at row 2, column 3 is %s" % describe(t.getAccessibleAt(2, 3)))
    selected = [c.name for c in cells if pyatspi.STATE_SELECTED in states(c)]
    if selected != [selected_name]:
        fail("selected cells: %s" % selected)
    extents = cells[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        fail("the first cell has no extents")
    return table


def no_unnamed_focusable(app):
    unnamed = [
        "%s in %s" % (describe(a), describe(a.parent))
        for a, _ in walk(app)
        if pyatspi.STATE_FOCUSABLE in states(a) and not a.name
    ]
    if unnamed:
        fail("focusable objects without a name: %s" % unnamed)


def the_view(window, name):
    views = [a for a, _ in walk(window) if a.name == name and pyatspi.STATE_FOCUSABLE in states(a)]
    if len(views) != 1:
        fail("the window holds %d focusable objects named %s: %s" % (len(views), name, [describe(a) for a, _ in walk(window)]))
    return views[0]


def hear_right(events, wanted, after_name):
    """Asks for Right and waits until each of the wanted events has reached an object named after_name."""
    heard = set()
    loop = GLib.MainLoop()

    def on_event(event):
        if event.source is not None and event.source.name == after_name and (event.detail1 == 1 or "name" in event.type):
            heard.add(str(event.type))
            if wanted <= heard:
                loop.quit()

    pyatspi.Registry.registerEventListener(on_event, *events)
    GLib.timeout_add_seconds(20, loop.quit)
    print("KEY Right", flush=True)
    sys.stdin.readline()
    loop.run()
    for event in sorted(wanted - heard):
        fail("no %s event for %s (heard %s)" % (event, after_name, sorted(heard)))


def main():
    app_name, title, selected_name, after_name = sys.argv[1:5]
    app, window = the_window(app_name, title)
    no_unnamed_focusable(app)
    if len(sys.argv) == 5:
        the_view(window, selected_name)
        hear_right(["object:property-change:accessible-name"], {"object:property-change:accessible-name"}, after_name)
        the_view(the_window(app_name, title)[1], after_name)
    else:
        first_cell, last_cell = sys.argv[5:7]
        the_table(window, selected_name, first_cell, last_cell)
        wanted = {"object:state-changed:focused", "object:state-changed:selected"}
        hear_right(sorted(wanted), wanted, after_name)
        the_table(the_window(app_name, title)[1], after_name, first_cell, last_cell)
    print("DONE", flush=True)


main()
