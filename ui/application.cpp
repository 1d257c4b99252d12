/*
 * Owns the forms and runs handlers so that a std::exception leaving one becomes an error box
 * instead of reaching the caller. The constructor publishes the object through one pointer, which
 * Instance dereferences unchecked. Forms are adopted first; Run then shows the first and enters
 * the backend's loop.
 */
#include "application.h"

#include <cassert>

#include "dispatch.h"
#include "repaint_batch.h"

namespace ui {

namespace {
Application* running = nullptr;
}  // namespace

Application::Application(Backend& backend) : backend_(backend) {
  assert(running == nullptr);
  running = this;
}

Application::~Application() {
  // Forms go in the reverse order of their making, each with its instance variable.
  while (!forms_.empty()) {
    forms_.back().forget();
    forms_.pop_back();
  }
  // Cleared last, so form destructors can still reach Instance().
  running = nullptr;
}

Application& Application::Instance() { return *running; }
bool Application::Exists() { return running != nullptr; }

void Application::Adopt(std::unique_ptr<Form> form, std::function<void()> forget) {
  Form& f = *form;
  // Stored before OnCreate runs, so MainForm() already finds the first form and a throwing handler
  // leaves it owned.
  forms_.push_back({std::move(form), std::move(forget)});
  Dispatch([&f] {
    if (f.OnCreate) f.OnCreate();
  });
  backend_.FormCreated(f);
}

void Application::Run() {
  // Terminate may come during form creation; then nothing is shown.
  if (terminated_) return;
  if (Form* main = MainForm()) main->Show();
  backend_.Run();
}

void Application::Terminate() {
  terminated_ = true;
  backend_.Terminate();
}

void Application::Halt() { backend_.Halt(); }

void Application::ShowMessage(const std::string& text) {
  FlushRepaints();
  const ModalScope modal;
  backend_.ShowMessage(title_, text, MessageKind::Plain);
}

bool Application::Ask(const std::string& text) {
  FlushRepaints();
  const ModalScope modal;
  return backend_.Ask(title_, text);
}

std::string Application::FailureText(const std::string& message) {
  // "Disk full" gains a stop; an empty message becomes ".".
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}

void Application::HandleException(const std::exception& failure) {
  FlushRepaints();
  const ModalScope modal;
  backend_.ShowMessage(title_, FailureText(failure.what()), MessageKind::Error);
}

void Application::Dispatch(const std::function<void()>& handler) {
  try {
    // Inside the try, so unwinding destroys the batch before the error box opens.
    const RepaintBatch batch;
    handler();
  } catch (const std::exception& failure) {
    HandleException(failure);
  }
}

void Dispatch(const std::function<void()>& handler) {
  if (Application::Exists()) {
    Application::Instance().Dispatch(handler);
  } else {
    // Without an application, exceptions reach the caller.
    const RepaintBatch batch;
    handler();
  }
}

}  // namespace ui
