// Found first by the layers that must not talk to the system directly (pictures, controls,
// forms): they reach it only through the interfaces of platform/ and capture/.
#error "<windows.h> belongs to win32/, ui/win32/, platform/win32/, capture/ and app/ only"
