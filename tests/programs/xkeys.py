#!/usr/bin/env python3
"""Types a key script into the X display's focused window through XTEST.

  xkeys.py <script> [<debug log> [<game's pid>]]

The script has the headless back-end's form (one event a line: "<ms> tap
<key>", "+<ms> tap <key>", "press", "release", "await <ms> <text>"; "#"
starts a comment). Only the keys the menu scripts use are known. The
pointer is first moved into the window's corner, so that a server without
a window manager gives it the keys.

Given the game's debug log (KORVA_DEBUGLOG), the keys follow the game, not
the wall clock, so that a loaded machine's slow frames lose none:
  - the events run in order, each its time after the one before it ended
    (an absolute time counts from the one before it as well);
  - "await <ms> <text>" waits until the log holds the text, printed since
    the await before it ended (or since the start), at most ms;
  - a tap holds its key until a frame of the front end has read it down
    ("FE_ReadInput: held"), and lets it go; when the screen answered it
    ("FE_Effect: ... answers"), the tap is done, and the next key (or the
    end) waits until a frame has read this one up. A press the screen read but did
    not answer (it was still opening, closing or turning) is typed again.
Every wait has its bound; one that runs out, or a game that ended (its pid
given) while a wait was on, ends this program with code 1 and the reason.
Without a log the events are typed on the wall clock from the start, each
tap held 200 ms.
"""
import ctypes, os, re, sys, time

KEYSYMS = {
    'enter': 0xff0d, 'esc': 0xff1b, 'space': 0x20, 'up': 0xff52, 'down': 0xff54,
    'left': 0xff51, 'right': 0xff53, 'slash': 0x2f, 'backspace': 0xff08, 'f1': 0xffbe,
    'lalt': 0xffe9, 'f12': 0xffc9,
}
for c in 'abcdefghijklmnopqrstuvwxyz0123456789':
    KEYSYMS[c] = ord(c)

# A frame reads a key within this much of the wall clock's time, however
# loaded the machine (a screen's files loading under the sanitizers take
# seconds); a key the screens keep reading but never answer is given up
# after as long.
READ_S = 120.0
# Between a press the screen dropped and the next try.
RETRY_S = 0.1

HELD = re.compile(r'FE_ReadInput: held 0x([0-9A-Fa-f]+)')
ANSWER = re.compile(r'FE_Effect: \d+ answers')


class Failed(Exception):
    pass


class Log:
    """The game's debug log, read as it grows."""

    def __init__(self, path, pid):
        self.path, self.pid, self.text = path, pid, ''

    def read(self):
        # One character a byte, so that offsets into the text are the file's.
        try:
            with open(self.path, 'rb') as f:
                f.seek(len(self.text))
                self.text += f.read().decode('latin-1')
        except FileNotFoundError:
            pass
        return self.text

    def gone(self):
        if not self.pid:
            return False
        try:
            with open('/proc/%d/stat' % self.pid) as f:
                return f.read().rsplit(')', 1)[1].split()[0] == 'Z'
        except (FileNotFoundError, ProcessLookupError):
            return True

    def wait(self, find, bound_s, what):
        """Waits until find(text) gives a result other than None."""
        end = time.monotonic() + bound_s
        while True:
            found = find(self.read())
            if found is not None:
                return found
            if self.gone():
                raise Failed('the game ended while waiting for %s' % what)
            if time.monotonic() > end:
                raise Failed('%s did not come within %g s' % (what, bound_s))
            time.sleep(0.01)


def parse(path):
    """The script's events: (gap in ms after the one before, kind, argument, line)."""
    events, last = [], 0.0
    for number, line in enumerate(open(path), 1):
        words = line.split('#')[0].split()
        if not words:
            continue
        when = words[0]
        at = last + float(when[1:]) if when.startswith('+') else float(when)
        if words[1] == 'await':
            events.append((at - last, 'await', (float(words[2]), ' '.join(words[3:])), number))
        else:
            if words[2] not in KEYSYMS:
                sys.exit('xkeys: line %d: unknown key %s' % (number, words[2]))
            events.append((at - last, words[1], words[2], number))
        last = at
    return events


class Keys:
    def __init__(self):
        self.x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
        self.xtst = ctypes.cdll.LoadLibrary('libXtst.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit('xkeys: no X display')

    def send(self, key, down):
        self.xtst.XTestFakeMotionEvent(self.display, -1, 20, 20, 0)
        code = self.x11.XKeysymToKeycode(self.display, KEYSYMS[key])
        self.xtst.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x11.XFlush(self.display)


def held_after(at, up):
    """A finder of the first held word read after offset at: any when up is
    None, else the first that is zero (up) or not (down); gives the
    offset after it."""
    def find(text):
        for m in HELD.finditer(text, at):
            if (int(m.group(1), 16) == 0) == up:
                return m.end()
        return None
    return find


def answered(text, start, end):
    return ANSWER.search(text, start, end) is not None


def follow(events, keys, log):
    mark = 0     # where the last await ended
    upfrom = None  # a tap let go: the next key waits for a frame to read it up
    for gap, kind, arg, number in events:
        time.sleep(max(gap, 0) / 1000)
        where = 'line %d' % number
        if kind == 'await':
            bound_ms, text = arg

            def find(log_text):
                at = log_text.find(text, mark)
                return None if at < 0 else at + len(text)
            mark = log.wait(find, bound_ms / 1000, '%s: "%s"' % (where, text))
            continue
        if upfrom is not None:
            log.wait(held_after(upfrom, True), READ_S, '%s: the last key read up' % where)
            upfrom = None
        if kind != 'tap':
            before = len(log.read())
            keys.send(arg, kind == 'press')
            log.wait(held_after(before, kind == 'release'), READ_S,
                     '%s: %s %s read' % (where, arg, kind))
            continue
        give_up = time.monotonic() + READ_S
        while True:
            before = len(log.read())
            keys.send(arg, 1)
            down = log.wait(held_after(before, False), READ_S, '%s: %s read down' % (where, arg))
            keys.send(arg, 0)
            # The answer comes in the frame that read the press, before any
            # frame can read the key up.
            up = log.wait(lambda t: len(t) if answered(t, down, len(t)) else held_after(down, True)(t),
                          READ_S, '%s: %s read up' % (where, arg))
            if answered(log.read(), down, up):
                upfrom = down
                break
            if time.monotonic() > give_up:
                raise Failed('%s: %s was read but never answered within %g s' % (where, arg, READ_S))
            print('xkeys: %s: %s read but not taken; typed again' % (where, arg), flush=True)
            time.sleep(RETRY_S)
    # The last key read up too, unless it ended the game: the keys typed
    # next (another run of this program) start from all keys up.
    if upfrom is not None:
        try:
            log.wait(held_after(upfrom, True), READ_S, 'the last key read up')
        except Failed:
            if not log.gone():
                raise


def clock(events, keys):
    """Without a log: each event at its time from the start; a tap is held
    200 ms (a busy game's frames may lie further apart than the headless
    back-end's 50 ms taps, and a key that goes down and up between two of
    them is never seen)."""
    timed, at = [], 0.0
    for gap, kind, arg, number in events:
        at += gap
        if kind == 'await':
            sys.exit('xkeys: line %d: an await needs the debug log' % number)
        if kind == 'tap':
            timed += [(at, 1, arg), (at + 200, 0, arg)]
        else:
            timed.append((at, 1 if kind == 'press' else 0, arg))
    timed.sort(key=lambda e: e[0])
    start = time.monotonic()
    for when, down, key in timed:
        delay = start + when / 1000 - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        keys.send(key, down)


def main():
    if len(sys.argv) < 2:
        sys.exit('usage: xkeys.py <script> [<debug log> [<pid>]]')
    events = parse(sys.argv[1])
    keys = Keys()
    if len(sys.argv) < 3:
        clock(events, keys)
        return
    log = Log(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 0)
    try:
        follow(events, keys, log)
    except Failed as e:
        sys.exit('xkeys: %s' % e)


main()
