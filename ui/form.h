// A window of the program. Its size is the outer size (frame, caption and menu bar
// included); its children sit in the client area. A form owns components (menus,
// timers, dialogs) besides its controls.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "control.h"
#include "mouse.h"

namespace ui {

class Button;
class Component;
class MainMenu;

enum class BorderStyle {
  Single,          // fixed single frame with minimise, maximise and close boxes
  SingleCloseOnly, // fixed single frame, close box only
  Dialog,          // fixed dialog frame, close box only
};

enum class CloseAction { None, Hide, Free };

constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;

class Form : public Control {
 public:
  Form(std::string className, std::string name, std::string caption, BorderStyle border);

  const std::string& ClassName() const { return className_; }
  BorderStyle Border() const { return border_; }
  // RGB colour (0x00BBGGRR) of the client area, or -1 for the system's button face.
  int Colour() const { return colour_; }
  void SetColour(int colour) { colour_ = colour; }

  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* menu);

  // The DPI of the monitor the form is on (96 where nothing says otherwise).
  int Dpi() const;
  // The sunken edge around a box in this form, one side, in pixels.
  int SunkenEdge() const;
  Size ClientSize() const override;
  void SetClientSize(int width, int height);
  // The frame around the client area changed from `before` (the window went to a monitor
  // of another DPI): the outer size follows, the client area and what is in it stay.
  void FrameChanged(FrameExtents before);

  // Shown at the centre of the desktop the first time (when this is on).
  bool CentreOnFirstShow = true;
  void SetVisible(bool visible) override;
  void Show() { SetVisible(true); }
  // In front of the other windows, and the one the keyboard goes to.
  void BringToFront();
  int TimesBroughtToFront() const { return broughtToFront_; }
  void Hide() { SetVisible(false); }

  // Shows the form modally; returns its modal result once it is closed.
  int ShowModal();
  bool IsModal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // The close box, the system's close key or code: a modal form ends with "cancel";
  // another runs OnClose and hides, and the main form ends the program.
  void Close();
  // The keys of a dialog: Enter presses its button (when it has one, shown and enabled),
  // and Escape does what the close box does (when asked for).
  Button* DefaultButton = nullptr;
  bool CloseOnEscape = false;
  void EnterPressed();
  void EscapePressed();

  std::function<void()> OnCreate;
  std::function<void(CloseAction&)> OnClose;
  // The system's minimise command: true when the form took care of it, else the window
  // is minimised as usual.
  std::function<bool()> OnMinimize;
  // The mouse over the program's notification icon.
  std::function<void(IconEvent)> OnIcon;
  // The program's capture key, pressed in whatever program has the keyboard.
  std::function<void()> OnCaptureKey;
  // The program's recording key, likewise.
  std::function<void()> OnRecordKey;
  // The notification area was made anew.
  std::function<void()> OnTaskbarCreated;
  // The user's session ends: the program is about to be ended without closing.
  std::function<void()> OnEndSession;

  const std::vector<Component*>& Components() const { return components_; }
  void AddComponent(Component* c) { components_.push_back(c); }
  void RemoveComponent(Component* c);

 private:
  std::string className_;
  BorderStyle border_;
  int colour_ = -1;
  MainMenu* menu_ = nullptr;
  bool shownOnce_ = false;
  int broughtToFront_ = 0;
  bool modal_ = false;
  int modalResult_ = 0;
  std::vector<Component*> components_;
};

}  // namespace ui
