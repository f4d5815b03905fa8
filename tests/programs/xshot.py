#!/usr/bin/env python3
"""Looks at the X display the game's window is on.

  xshot.py shot FILE      writes the whole screen to FILE as a PNG and
                          prints the game window's place: "x y width height"
  xshot.py resize W H     asks the game window for a size of W x H
  xshot.py blocks N       exit 0 when the game window shows blocks of N x N
                          pixels of one colour each, as a picture scaled by
                          whole factors of N is drawn; else 1, naming the
                          first block that is not

The game window is the mapped window named "Korvane '97", found at any
depth (a window manager puts it in a frame of its own); its place is given
on the screen.
"""
import ctypes, struct, sys, zlib


class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.c_void_p), ('byte_order', ctypes.c_int),
                ('bitmap_unit', ctypes.c_int), ('bitmap_bit_order', ctypes.c_int),
                ('bitmap_pad', ctypes.c_int), ('depth', ctypes.c_int),
                ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int),
                ('red_mask', ctypes.c_ulong), ('green_mask', ctypes.c_ulong),
                ('blue_mask', ctypes.c_ulong)]


class XWindowAttributes(ctypes.Structure):
    # Only the leading members are read; the rest is room for the others.
    _fields_ = [('x', ctypes.c_int), ('y', ctypes.c_int), ('width', ctypes.c_int),
                ('height', ctypes.c_int), ('border_width', ctypes.c_int), ('depth', ctypes.c_int),
                ('visual', ctypes.c_void_p), ('root', ctypes.c_ulong), ('class_', ctypes.c_int),
                ('bit_gravity', ctypes.c_int), ('win_gravity', ctypes.c_int),
                ('backing_store', ctypes.c_int), ('backing_planes', ctypes.c_ulong),
                ('backing_pixel', ctypes.c_ulong), ('save_under', ctypes.c_int),
                ('colormap', ctypes.c_ulong), ('map_installed', ctypes.c_int),
                ('map_state', ctypes.c_int), ('rest', ctypes.c_char * 64)]


IS_VIEWABLE = 2
x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(XWindowAttributes)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


GAME = b"Korvane '97"


def find(display, window):
    """The viewable window named GAME at or below window, or None."""
    name = ctypes.c_char_p()
    if x11.XFetchName(display, window, ctypes.byref(name)) and name.value == GAME:
        a = XWindowAttributes()
        if x11.XGetWindowAttributes(display, window, ctypes.byref(a)) and \
                a.map_state == IS_VIEWABLE:
            return window
    parent, rootret = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(rootret), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return None
    for i in range(count.value):
        found = find(display, children[i])
        if found:
            return found
    return None


def game_window(display):
    """(window, x, y, width, height) of the game's window on the screen."""
    root = x11.XDefaultRootWindow(display)
    window = find(display, root)
    if not window:
        return None
    a = XWindowAttributes()
    x11.XGetWindowAttributes(display, window, ctypes.byref(a))
    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                              ctypes.byref(child))
    return (window, x.value, y.value, a.width, a.height)


def write_png(path, width, height, rows):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    raw = b''.join(b'\0' + row for row in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 6)))
        f.write(chunk(b'IEND', b''))


def grab(display, window, w, h):
    """Rows of w 32-bit pixels (blue, green, red, pad) of window, read at once."""
    image = x11.XGetImage(display, window, 0, 0, w, h, 0xffffffff, 2)
    if not image:
        sys.exit('xshot: the screen could not be read')
    im = image.contents
    if im.bits_per_pixel != 32:
        sys.exit('xshot: %d bits a pixel; a 24-bit screen is needed' % im.bits_per_pixel)
    data = ctypes.string_at(im.data, im.bytes_per_line * h)
    return [data[y * im.bytes_per_line: y * im.bytes_per_line + w * 4] for y in range(h)]


def blocks(display, n):
    win = game_window(display)
    if not win:
        sys.exit('xshot: no game window')
    window, _, _, w, h = win
    rows = grab(display, window, w, h)
    for y in range(h):
        line = memoryview(rows[y]).cast('I')
        if y % n and rows[y] != rows[y - y % n]:
            sys.exit('xshot: row %d differs from row %d (%dx%d window)' % (y, y - y % n, w, h))
        for k in range(1, n):
            if line[0::n][:len(line[k::n])] != line[k::n]:
                x = next(i for i in range(k, w, n) if line[i] != line[i - k])
                sys.exit('xshot: pixel %d,%d differs from %d,%d (%dx%d window)' %
                         (x, y, x - k, y, w, h))
    print('%dx%d window of %d x %d blocks' % (w, h, n, n))


def shot(display, path):
    w, h = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
    rows = []
    for line in grab(display, x11.XDefaultRootWindow(display), w, h):
        rgb = bytearray(w * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(bytes(rgb))
    write_png(path, w, h, rows)
    win = game_window(display)
    print('%d %d %d %d' % win[1:] if win else 'no window')


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('xshot: no X display')
    if len(sys.argv) == 3 and sys.argv[1] == 'shot':
        shot(display, sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == 'blocks':
        blocks(display, int(sys.argv[2]))
    elif len(sys.argv) == 4 and sys.argv[1] == 'resize':
        win = game_window(display)
        if not win:
            sys.exit('xshot: no window to resize')
        x11.XResizeWindow(display, win[0], int(sys.argv[2]), int(sys.argv[3]))
        x11.XSync(display, 0)
    else:
        sys.exit(__doc__)


main()
