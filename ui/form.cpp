/*
 * Keeps a form's outer bounds in step with its frame and runs the sequence of showing, modal
 * answering and closing. The client size is not stored but derived as the outer size less the
 * frame the backend reports, so a change of frame has to rewrite the bounds. Without an
 * application the frame counts as zero. Closing a modal form only records a result; ShowModal
 * hides it once the backend's call returns.
 */
#include "form.h"

#include <algorithm>

#include "application.h"
#include "button.h"
#include "menu.h"
#include "repaint_batch.h"

namespace ui {

Form::Form(std::string className, std::string name, std::string caption, BorderStyle border)
    : Control(nullptr, std::move(name)), className_(std::move(className)), border_(border) {
  SetCaption(caption);
  Control::SetVisible(false);
}

void Form::SetMenu(MainMenu* menu) {
  // Read before menu_ changes, because afterwards the frame would be that of the new menu and the
  // old client size would be lost.
  const Size client = ClientSize();
  menu_ = menu;
  SetClientSize(client.width, client.height);  // the menu bar takes outer height, not client
  Notify(Property::Menu);
}

namespace {
FrameExtents FrameOf(const Form& form) {
  return Application::Exists() ? Application::Instance().GetBackend().Frame(form) : FrameExtents{};
}
}  // namespace

int Form::Dpi() const { return Application::Exists() ? Application::Instance().GetBackend().Dpi(*this) : 96; }

int Form::SunkenEdge() const {
  return Application::Exists() ? Application::Instance().GetBackend().SunkenEdge(*this) : 2;
}

Size Form::ClientSize() const {
  const FrameExtents f = FrameOf(*this);
  return {std::max(Width() - f.width, 0), std::max(Height() - f.height, 0)};
}

void Form::SetClientSize(int width, int height) {
  const FrameExtents f = FrameOf(*this);
  SetBounds({Left(), Top(), width + f.width, height + f.height});
}

void Form::BringToFront() {
  ++broughtToFront_;
  Notify(Property::Front);
}

void Form::FrameChanged(FrameExtents before) {
  const FrameExtents now = FrameOf(*this);
  // With a frame going from 16 x 39 to 20 x 48, an outer size of 416 x 339 becomes 420 x 348 and
  // the client area stays 400 x 300.
  SetBoundsKeepingChildren({Left(), Top(), Width() - before.width + now.width, Height() - before.height + now.height});
}

void Form::SetVisible(bool visible) {
  if (visible && !shownOnce_) {
    // Set even when centring is off, so turning it on later does not move a form already shown.
    shownOnce_ = true;
    if (CentreOnFirstShow && Application::Exists()) {
      const Bounds desk = Application::Instance().GetBackend().Desktop();
      SetBounds({desk.left + (desk.width - Width()) / 2, desk.top + (desk.height - Height()) / 2, Width(), Height()});
    }
  }
  // What the handler changed so far is asked for before the window shows, so that it is
  // painted once, as it shows, rather than again once the handler ends.
  if (visible && !Visible()) FlushRepaints();
  Control::SetVisible(visible);
}

int Form::ShowModal() {
  // Cleared so that the answer of an earlier showing is not returned again.
  modalResult_ = 0;
  modal_ = true;
  Show();
  FlushRepaints();
  {
    const Application::ModalScope answering;
    Application::Instance().GetBackend().ShowModal(*this);
  }
  modal_ = false;
  Hide();
  return modalResult_;
}

void Form::Close() {
  if (modal_) {
    // OnClose is not asked here, and the form stays visible until ShowModal goes on.
    modalResult_ = kModalCancel;
    return;
  }
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(action);
  if (action == CloseAction::None) return;
  Hide();
  if (Application::Exists() && Application::Instance().MainForm() == this) Application::Instance().Terminate();
}

void Form::EnterPressed() {
  if (DefaultButton && DefaultButton->Visible() && DefaultButton->Enabled()) DefaultButton->Click();
}

void Form::EscapePressed() {
  if (CloseOnEscape) Close();
}

void Form::RemoveComponent(Component* c) { std::erase(components_, c); }

}  // namespace ui
