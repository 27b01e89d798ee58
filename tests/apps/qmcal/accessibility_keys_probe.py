# Hears a program used by keys alone, as a screen reader does: for each step it asks the test that runs it to press
# a key ("KEY Right" on standard output, answered by a line on standard input), waits for the event the step names
# from the object it names, and says it heard it ("HEARD kind name").
# Usage: accessibility_keys_probe.py APP_NAME STEP... where a STEP is KEY:EVENT_KIND:SOURCE_NAME (KEY alone presses
# it and waits for nothing), e.g.
# Right:object:state-changed:focused:red (KEY "-" presses nothing; state changes count only when set); or a look at
# the tree: "=ROLE:NAME" says
# "FOUND ROLE NAME (DESCRIPTION) value V of MIN..MAX labelled by LABEL TEXT ATTRIBUTES: CHILD|CHILD..." of the first
# such object (the parts it lacks left out; TEXT is its Text interface's 'text "T" of N, word at 4 "W"', ATTRIBUTES
# its object attributes as "attributes K:V,K:V"), and "=headers" says
# "HEADERS NAME|NAME..." of the first table's column headers, "=focused" says "FOCUSED NAME|..." of every focused
# object.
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


def find(root, predicate, depth=0):
    if predicate(root):
        return root
    if depth > 10:
        return None
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        hit = find(child, predicate, depth + 1) if child is not None else None
        if hit is not None:
            return hit
    return None


def focused(root, out, depth=0):
    if pyatspi.STATE_FOCUSED in root.getState().getStates():
        out.append(root.name)
    if depth < 10:
        for child in root:
            if child is not None:
                focused(child, out, depth + 1)
    return out


def look(app, what):
    if what == "focused":
        print("FOCUSED " + "|".join(focused(app, [])), flush=True)
    elif what == "headers":
        table = find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
        if table is None:
            fail("no table")
        t = table.queryTable()
        names = []
        for column in range(t.nColumns):
            header = t.getColumnHeader(column)
            names.append(header.name if header is not None else "")
        print("HEADERS " + "|".join(names), flush=True)
    else:
        role, name = what.split(":", 1)
        hit = find(app, lambda a: a.getRoleName() == role and a.name == name)
        if hit is None:
            fail("no %s named %s" % (role, name))
        extra = " (%s)" % hit.description if hit.description else ""
        try:
            extra += " value %g of %g..%g" % (hit.queryValue().currentValue, hit.queryValue().minimumValue,
                                               hit.queryValue().maximumValue)
        except NotImplementedError:
            pass
        labels = [t.name for r in hit.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for t in [r.getTarget(i) for i in range(r.getNTargets())]]
        if labels:
            extra += " labelled by " + "|".join(labels)
        try:
            text = hit.queryText()
            word = text.getTextAtOffset(min(4, text.characterCount), pyatspi.TEXT_BOUNDARY_WORD_START)
            extra += ' text "%s" of %d, word at 4 "%s"' % (text.getText(0, -1), text.characterCount, word[0])
        except NotImplementedError:
            pass
        attributes = sorted(hit.getAttributes())
        if attributes:
            extra += " attributes " + ",".join(attributes)
        print("FOUND %s %s%s: %s" % (role, name, extra, "|".join(c.name for c in hit)), flush=True)
    sys.stdin.readline()


def main():
    app_name = sys.argv[1]
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == app_name]
    if len(apps) != 1:
        fail("the registry lists %d applications named %s" % (len(apps), app_name))
    for s in sys.argv[2:]:
        if s.startswith("="):
            look(apps[0], s[1:])
            continue
        if ":" not in s:
            print("KEY " + s, flush=True)
            sys.stdin.readline()
            continue
        key, rest = s.split(":", 1)
        kind, name = rest.rsplit(":", 1)
        step(key, kind, name)
    print("DONE", flush=True)


main()
