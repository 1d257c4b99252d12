// The application object: its title, the forms it made in their order, the main form,
// the default failure handler, messages and the end of the run. One exists while the
// program (or a test) runs.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "form.h"

namespace ui {

class Application {
 public:
  explicit Application(Backend& backend);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Instance();
  static bool Exists();

  Backend& GetBackend() const { return backend_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // Makes a form, points `instance` at it, runs its creation handler (a failure there is
  // reported and the form is kept) and gives it peers. The first form is the main form.
  template <typename T, typename... Args>
  T& CreateForm(T*& instance, Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    T& f = *form;
    instance = &f;
    Adopt(std::move(form), [&instance] { instance = nullptr; });
    return f;
  }

  Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().form.get(); }
  // Shows the main form and runs the message loop until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Ends the process at once: no further form, no message loop.
  void Halt();

  // A message of the program: caption the title, one OK button.
  void ShowMessage(const std::string& text);
  // A question of the program, captioned so: true for "Sí".
  bool Ask(const std::string& text);
  // The default failure handler: the failure's message, with a full stop when it has
  // none, in an error box captioned with the title.
  void HandleException(const std::exception& failure);
  static std::string FailureText(const std::string& message);
  void Dispatch(const std::function<void()>& handler);

  // A message, a dialog or a modal form of the program is open, waiting for the user.
  bool Answering() const { return modalDepth_ > 0; }
  // Counts one of them open while it lives.
  class ModalScope {
   public:
    ModalScope() { ++Instance().modalDepth_; }
    ~ModalScope() { --Instance().modalDepth_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
  };

 private:
  struct Owned {
    std::unique_ptr<Form> form;
    std::function<void()> forget;  // clears the instance variable
  };
  void Adopt(std::unique_ptr<Form> form, std::function<void()> forget);

  Backend& backend_;
  std::string title_;
  std::vector<Owned> forms_;
  bool terminated_ = false;
  int modalDepth_ = 0;
};

}  // namespace ui
