// The X server's own pointer and keyboard, driven from outside Wine (xdotool): under Wine
// these reach the program as a person's input does, through the X window that holds the
// X focus. Input sent inside Wine (SendInput) goes straight to the active window instead,
// so it cannot find a window that looks active but never got the keyboard.
#pragma once
#include <windows.h>

#include <string>

// A person's click at a screen point: the pointer rests, the button is held a tenth of a
// second. Button 1 is the left, 3 the right.
void XClickAt(POINT at, int button = 1);
// Moves the pointer to a screen point and lets it rest there.
void XMoveTo(POINT to);
// A person's drag: the pointer rests at `from`, the left button goes down, the pointer
// moves to `to` in steps, rests, and the button comes up. From the pointer: wherever it
// is now (moved by the program itself, say).
void XDrag(POINT from, POINT to);
void XDragFromPointer(POINT to);
// Keys by their X names ("Up", "Return", "F10", "Escape"), separated by spaces, with a
// pause between them.
void XKeys(const std::string& keys);
// A command line of the Unix side run by its shell (double quotes inside need no escape
// other than the shell's own), waited for.
void UnixShell(const std::string& commandLine);
// The path Wine gives a file of the Unix side ("/tmp/a" is "Z:\\tmp\\a").
std::string WindowsPathOf(const std::string& unixPath);
