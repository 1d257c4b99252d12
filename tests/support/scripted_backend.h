// The window layer's system side for native tests: no windows. Every message shown is
// recorded in order; modal forms and dialogs are answered by scripted responders; timers
// tick when the test's clock is advanced.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "imaging/rect.h"
#include "ui/backend.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/frozen_screen.h"
#include "ui/geometry.h"
#include "ui/timer.h"

namespace testsupport {

// Thrown by Halt: the process would end here.
struct Halted {};

struct ShownMessage {
  std::string caption;
  std::string text;
  ui::MessageKind kind;
  bool operator==(const ShownMessage&) const = default;
};

class ScriptedBackend : public ui::Backend {
 public:
  ui::Size desktop{1024, 768};
  int dpi = 96;  // of every form
  std::vector<ShownMessage> messages;
  std::vector<std::string> created;      // form names, in the order they were made
  std::vector<std::string> modalShows;   // form names, in the order they were shown modally
  bool terminated = false;
  // Answers the next modal showing of a form (with the form shown): by default the user
  // closes it from its title bar.
  std::deque<std::function<void(ui::Form&)>> modalAnswers;
  std::deque<std::function<bool(ui::FileDialog&)>> fileAnswers;
  std::deque<std::function<bool(ui::ColorDialog&)>> colourAnswers;
  // Answers the next frozen screen with the user's moves, clicks and keys on it: by
  // default the user gives up with Escape.
  std::deque<std::function<void(ui::FrozenScreen&)>> frozenAnswers;
  int frozenShows = 0;
  imaging::Point pointer;               // where the mouse is, on the screen
  std::vector<imaging::Point> popups;   // where popup menus were shown
  // Runs while each message box is open, as the user would let time pass before OK.
  std::function<void()> whileMessageOpen;

  // The texts of the messages shown, in their order.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : messages) texts.push_back(m.text);
    return texts;
  }

  // Moves the clock on: each running timer ticks once for each whole interval passed
  // since its period last started.
  void Advance(int milliseconds);

  ui::FrameExtents Frame(const ui::Form& form) const override;
  int Dpi(const ui::Form&) const override { return dpi; }
  int SunkenEdge(const ui::Form&) const override { return 2; }  // classic metrics
  ui::Bounds Desktop() const override { return {0, 0, desktop.width, desktop.height}; }
  void FormCreated(ui::Form& form) override;
  void ShowMessage(const std::string& caption, const std::string& text, ui::MessageKind kind) override;
  // Recorded among the messages (kind Question) and answered from `answers`: "Sí" when
  // none is left.
  bool Ask(const std::string& caption, const std::string& text) override;
  std::deque<bool> answers;
  void ShowModal(ui::Form& form) override;
  bool Execute(ui::FileDialog& dialog) override;
  bool Execute(ui::ColorDialog& dialog) override;
  void ShowFrozen(ui::FrozenScreen& screen) override;
  void Popup(ui::PopupMenu&, int x, int y) override { popups.push_back({x, y}); }
  void PointerPosition(int& x, int& y) const override {
    x = pointer.x;
    y = pointer.y;
  }
  void Run() override {}
  void Terminate() override { terminated = true; }
  void Halt() override { throw Halted{}; }

 private:
  struct Clocked {
    ui::Timer* timer;
    long long periodStart;
  };
  void Restart(ui::Timer* timer);
  long long now_ = 0;
  std::vector<Clocked> timers_;
};

}  // namespace testsupport
