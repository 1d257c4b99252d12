// A key registered with the system that reaches the program whatever program has the
// keyboard: the capture key (Form::OnCaptureKey of the main window) and the recording
// key (Form::OnRecordKey), each with a second choice for when another program holds it.
#pragma once

namespace platform {

enum class CaptureKeyChoice { PrintScreen, CtrlPrintScreen, ShiftPrintScreen, CtrlShiftPrintScreen };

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
