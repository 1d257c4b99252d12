// What the window layer needs of the system it runs on: on Windows the real windows, in
// native tests a scripted responder that answers every modal thing and records it.
#pragma once
#include <string>

#include "geometry.h"

namespace ui {

class Form;
class FileDialog;
class ColorDialog;
class PopupMenu;
class FrozenScreen;

// The part of a form's outer size that is not client area.
struct FrameExtents {
  int width = 0, height = 0;
};

enum class MessageKind { Plain, Error, Question };

class Backend {
 public:
  virtual ~Backend() = default;
  // In design units, at the form's DPI.
  virtual FrameExtents Frame(const Form& form) const = 0;
  // The DPI of the monitor the form is on, or will be shown on first.
  virtual int Dpi(const Form& form) const = 0;
  // The sunken edge around a box (a scroll box's), one side, in pixels at the form's DPI.
  virtual int SunkenEdge(const Form& form) const = 0;
  // The area forms are centred in (the primary monitor's work area), in design units.
  virtual Bounds Desktop() const = 0;
  // A form and its controls were made: give them peers.
  virtual void FormCreated(Form& form) = 0;
  virtual void ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) = 0;
  // A question with the buttons "Sí" and "No" ("No" the one Enter presses): whether the
  // user said yes.
  virtual bool Ask(const std::string& caption, const std::string& text) = 0;
  // Returns once the form, shown, has a modal result or is hidden.
  virtual void ShowModal(Form& form) = 0;
  virtual bool Execute(FileDialog& dialog) = 0;
  virtual bool Execute(ColorDialog& dialog) = 0;
  // Over every monitor until the user took something or gave up.
  virtual void ShowFrozen(FrozenScreen& screen) = 0;
  // At the screen point (x, y), in the screen's pixels.
  virtual void Popup(PopupMenu& menu, int x, int y) = 0;
  // Where the mouse pointer is, in the screen's pixels.
  virtual void PointerPosition(int& x, int& y) const = 0;
  // The message loop, until Terminate.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  // Ends the process at once (a test's responder stops the run instead).
  virtual void Halt() = 0;
};

}  // namespace ui
