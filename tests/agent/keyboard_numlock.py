#!/usr/bin/python3
"""Presses and releases NumLock (or the key named by a third argument, an X
keysym name such as "5") on the X display, as the keyboard does.

The agent's window tests run this (under Wine, a Linux program started from a
Windows one) for a press that no Windows program synthesized: Wine receives it
from the X server as keyboard input. Without a window manager the key goes to
the window under the pointer: the arguments x y move the pointer there first.
Exit code 0 when the press was sent.
"""
import ctypes
import ctypes.util
import sys

XK_NUM_LOCK = 0xFF7F


def main():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = x11.XSync.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        return 1
    if len(sys.argv) >= 3:
        xtst.XTestFakeMotionEvent(display, -1, int(sys.argv[1]), int(sys.argv[2]), 0)
    keysym = x11.XStringToKeysym(sys.argv[3].encode()) if len(sys.argv) >= 4 else XK_NUM_LOCK
    code = x11.XKeysymToKeycode(display, keysym) if keysym else 0
    ok = code != 0 and xtst.XTestFakeKeyEvent(display, code, 1, 0) and xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
