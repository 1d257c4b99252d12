// The display's bits per pixel, found once at start-up by the program and given here.
// It decides the layout of device-format pictures and how JPEG files decode.
#pragma once

namespace imaging {

void SetDisplayDepth(int bitsPerPixel);
int DisplayDepth();  // 32 until set

}  // namespace imaging
