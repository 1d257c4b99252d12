// Text through GDI in the message font, drawn white on black into a bitmap of our own:
// the grey a pixel takes is how much the text covers it.
#pragma once
#include "platform/text_drawing.h"

namespace platform::win32 {

// The message font through GDI, its grey-level anti-aliasing asked for by name.
class SystemTextDrawing : public TextDrawing {
 public:
  imaging::Coverage Draw(const std::string& text, int height) override;
};

}  // namespace platform::win32
