# A desktop settings manager of a test's own: owns _XSETTINGS_S0 on $DISPLAY and publishes one integer setting
# (python3 xsettings_owner.py NAME VALUE), prints "ready" once it does, and keeps it until it is ended.
import ctypes
import signal
import struct
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [
    ctypes.c_ulong] * 2
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


def settings(name, value):
    """The property's bytes, little-endian: byte order, serial, count, then the one integer setting."""
    encoded = name.encode()
    padding = b"\0" * ((4 - len(encoded) % 4) % 4)
    return (struct.pack("<B3xII", 0, 1, 1) + struct.pack("<BxH", 0, len(encoded)) + encoded + padding +
            struct.pack("<Ii", 1, value))


def main():
    name, value = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    x11.XSetSelectionOwner(display, x11.XInternAtom(display, b"_XSETTINGS_S0", 0), window, 0)
    prop = x11.XInternAtom(display, b"_XSETTINGS_SETTINGS", 0)
    data = settings(name, value)
    x11.XChangeProperty(display, window, prop, prop, 8, 0, data, len(data))
    x11.XSync(display, 0)
    print("ready", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    signal.pause()


main()
