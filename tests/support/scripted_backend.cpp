/*
 * Plays the user and the clock for a program under test. Calls that would wait for the user take
 * the front entry of their queue, or a fixed default once it is empty. Timers are gathered as each
 * form is created and tick only inside Advance, which runs on the calling thread, so a message
 * opened by a tick can advance the clock again from within.
 */
#include "scripted_backend.h"

#include <algorithm>
#include <memory>

#include "ui/menu.h"

namespace testsupport {

namespace {

// Tells the clock when a timer's period starts afresh.
class TimerPeer : public ui::Peer {
 public:
  explicit TimerPeer(std::function<void()> restart) : restart_(std::move(restart)) {}
  // Whatever property changed, the period starts again from the present time.
  void Changed(ui::Property) override { restart_(); }

 private:
  std::function<void()> restart_;
};

}  // namespace

// A dialog without a menu gives {6, 25}; another form with a menu gives {8, 46}.
ui::FrameExtents ScriptedBackend::Frame(const ui::Form& form) const {
  // Classic metrics: a 4-pixel frame, a 19-pixel caption and a 19-pixel menu bar.
  const int border = form.Border() == ui::BorderStyle::Dialog ? 3 : 4;
  return {2 * border, 2 * border + 19 + (form.Menu() ? 19 : 0)};
}

void ScriptedBackend::FormCreated(ui::Form& form) {
  created.push_back(form.Name());
  for (ui::Component* c : form.Components()) {
    if (auto* timer = dynamic_cast<ui::Timer*>(c)) {
      timers_.push_back({timer, now_});
      timer->SetPeer(std::make_unique<TimerPeer>([this, timer] { Restart(timer); }));
    }
  }
}

void ScriptedBackend::Restart(ui::Timer* timer) {
  for (Clocked& c : timers_)
    if (c.timer == timer) c.periodStart = now_;
}

// With one running timer of interval 300 started at 0, Advance(1000) ticks at 300, 600 and 900,
// then leaves the clock at 1000; the next tick is due at 1200.
void ScriptedBackend::Advance(int milliseconds) {
  const long long end = now_ + milliseconds;
  while (true) {
    // The next tick of any running timer, in time order.
    Clocked* next = nullptr;
    long long at = 0;
    for (Clocked& c : timers_) {
      if (!c.timer->Running()) continue;
      const long long due = c.periodStart + c.timer->Interval();
      // Strictly less: of timers due together, the one registered first ticks first.
      if (!next || due < at) {
        next = &c;
        at = due;
      }
    }
    if (!next || at > end) break;
    now_ = at;
    // Set before the tick, so that a nested Advance doesn't find this same tick still due.
    next->periodStart = at;
    next->timer->Tick();
  }
  // A tick may have moved the clock further itself (time passing in a message box).
  if (now_ < end) now_ = end;
}

void ScriptedBackend::ShowMessage(const std::string& caption, const std::string& text, ui::MessageKind kind) {
  messages.push_back({caption, text, kind});
  if (whileMessageOpen) whileMessageOpen();
}

bool ScriptedBackend::Ask(const std::string& caption, const std::string& text) {
  messages.push_back({caption, text, ui::MessageKind::Question});
  if (answers.empty()) return true;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void ScriptedBackend::ShowModal(ui::Form& form) {
  modalShows.push_back(form.Name());
  if (!modalAnswers.empty()) {
    // Taken off the queue before it runs, so a form shown modally from within the answer gets the
    // next one.
    auto answer = std::move(modalAnswers.front());
    modalAnswers.pop_front();
    answer(form);
  }
  if (form.ModalResult() == 0 && form.Visible()) form.Close();
}

bool ScriptedBackend::Execute(ui::FileDialog& dialog) {
  if (fileAnswers.empty()) return false;
  auto answer = std::move(fileAnswers.front());
  fileAnswers.pop_front();
  return answer(dialog);
}

bool ScriptedBackend::Execute(ui::ColorDialog& dialog) {
  if (colourAnswers.empty()) return false;
  auto answer = std::move(colourAnswers.front());
  colourAnswers.pop_front();
  return answer(dialog);
}

void ScriptedBackend::ShowFrozen(ui::FrozenScreen& screen) {
  ++frozenShows;
  if (frozenAnswers.empty()) {
    screen.Cancel();
    return;
  }
  auto answer = std::move(frozenAnswers.front());
  frozenAnswers.pop_front();
  answer(screen);
}

}  // namespace testsupport
