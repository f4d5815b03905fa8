#!/usr/bin/env python3
"""Types a key script into the X display's focused window through XTEST.

  xkeys.py <script> [stretch]

The script has the headless back-end's form (one event a line: "<ms> tap
<key>", "+<ms> tap <key>", "press", "release"; "#" starts a comment), timed
from the moment this program starts; every time is multiplied by stretch
(default 1), since a window on the real clock may fall behind the script's
pace on a busy machine. Only the keys the menu scripts use are
known. The pointer is first moved into the window's corner, so that a
server without a window manager gives it the keys.
"""
import ctypes, sys, time

KEYSYMS = {
    'enter': 0xff0d, 'esc': 0xff1b, 'space': 0x20, 'up': 0xff52, 'down': 0xff54,
    'left': 0xff51, 'right': 0xff53, 'slash': 0x2f, 'backspace': 0xff08, 'f1': 0xffbe,
    'lalt': 0xffe9, 'f12': 0xffc9,
}
for c in 'abcdefghijklmnopqrstuvwxyz0123456789':
    KEYSYMS[c] = ord(c)

def main():
    x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
    xtst = ctypes.cdll.LoadLibrary('libXtst.so.6')
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('xkeys: no X display')
    stretch = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    events, at = [], 0.0
    for line in open(sys.argv[1]):
        line = line.split('#')[0].split()
        if not line:
            continue
        when, what, key = line[0], line[1], line[2]
        at = at + float(when[1:]) * stretch if when.startswith('+') else float(when) * stretch
        if what == 'tap':
            # Held 200 ms: a busy game's frames may lie further apart than
            # the headless back-end's 50 ms taps, and a key that goes down
            # and up between two of them is never seen.
            events += [(at, 1, key), (at + 200, 0, key)]
        else:
            events.append((at, 1 if what == 'press' else 0, key))
    events.sort(key=lambda e: e[0])
    start = time.monotonic()
    for when, down, key in events:
        delay = start + when / 1000 - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        xtst.XTestFakeMotionEvent(display, -1, 20, 20, 0)
        code = x11.XKeysymToKeycode(display, KEYSYMS[key])
        xtst.XTestFakeKeyEvent(display, code, down, 0)
        x11.XFlush(display)

main()
