// The capture key: a key registered with the system that reaches the program whatever
// program has the keyboard (Form::OnCaptureKey of the main window).
#pragma once

namespace platform {

enum class CaptureKeyChoice { PrintScreen, CtrlPrintScreen };

class CaptureKey {
 public:
  virtual ~CaptureKey() = default;
  // Registers the key in place of any registered before; false when another program holds it.
  virtual bool Register(CaptureKeyChoice key) = 0;
  // Gives back the key registered, if any.
  virtual void Release() = 0;
  // Forgets the presses not yet delivered.
  virtual void DropPresses() = 0;
};

}  // namespace platform
