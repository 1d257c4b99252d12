#include "win32_backend.h"

#include <memory>

#include "common_dialogs.h"
#include "dialog_placement.h"
#include "form_peer.h"
#include "frozen_screen_window.h"
#include "primary_dpi.h"
#include "spanish_yes_no.h"
#include "timer_peer.h"
#include "ui/application.h"
#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "win32/wide_string.h"
#include "win32_peer_factory.h"
#include "windows_waiting.h"

namespace ui::win32 {

using win::Wide;

namespace {

// A message box shows a lone carriage return as a line break only when a line feed follows.
std::wstring BoxText(const std::string& text) {
  std::wstring out;
  const std::wstring wide = win::Wide(text);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    out.push_back(wide[i]);
    if (wide[i] == L'\r' && (i + 1 == wide.size() || wide[i + 1] != L'\n')) out.push_back(L'\n');
  }
  return out;
}

}  // namespace

Win32Backend::Win32Backend() = default;

Win32Backend::~Win32Backend() = default;

FrameExtents Win32Backend::Frame(const Form& form) const { return FormPeer::FrameOf(form); }

int Win32Backend::Dpi(const Form& form) const { return FormPeer::DpiOf(form); }

int Win32Backend::SunkenEdge(const Form& form) const {
  return GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(Dpi(form)));
}

Bounds Win32Backend::Desktop() const {
  const int dpi = PrimaryDpi();
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = ToUnits(work.left, dpi), top = ToUnits(work.top, dpi);
  return {left, top, ToUnits(work.right, dpi) - left, ToUnits(work.bottom, dpi) - top};
}

void Win32Backend::FormCreated(Form& form) {
  form.SetPeer(std::make_unique<FormPeer>(form, peers_, mainWindow_));
  const HWND hwnd = static_cast<FormPeer*>(form.GetPeer())->Hwnd();
  if (!mainWindow_) mainWindow_ = hwnd;
  for (Control* child : form.TabSequence()) CreatePeers(*child, peers_);
  for (Component* c : form.Components()) {
    if (auto* bar = dynamic_cast<MainMenu*>(c); bar && form.Menu() == bar)
      bar->SetPeer(std::make_unique<MenuBarPeer>(*bar, hwnd, menuIds_));
    if (auto* timer = dynamic_cast<Timer*>(c)) timer->SetPeer(std::make_unique<TimerPeer>(*timer, timers_));
  }
}

HWND Win32Backend::MessageOwner() const {
  // Owned by the window of ours the user is in, so that the activation comes back to it
  // when the box closes (with no owner it goes to whatever window is next, often another
  // program's). Every other window of the program waits meanwhile, as with no owner.
  const HWND owner = GetActiveWindow();
  // A failing command of the notification icon's menu: nothing of ours is shown.
  return menuAnchor_ && owner == menuAnchor_->Hwnd() ? nullptr : owner;
}

void Win32Backend::ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) {
  const HWND owner = MessageOwner();
  const WindowsWaiting waiting(owner, owner);
  const UINT icon = kind == MessageKind::Error ? MB_ICONERROR : 0;
  const SystemDialogsInsideWorkArea inside;
  MessageBoxW(owner, BoxText(text).c_str(), win::Wide(caption).c_str(),
              MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL) | icon);
}

bool Win32Backend::Ask(const std::string& caption, const std::string& text) {
  const HWND owner = MessageOwner();
  const WindowsWaiting waiting(owner, owner);
  const SystemDialogsInsideWorkArea inside;
  const SpanishYesNo buttons;
  return MessageBoxW(owner, BoxText(text).c_str(), win::Wide(caption).c_str(),
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING | (owner ? MB_APPLMODAL : MB_TASKMODAL)) == IDYES;
}

void Win32Backend::ShowModal(Form& form) {
  const HWND hwnd = static_cast<FormPeer*>(form.GetPeer())->Hwnd();
  // The window the user came from: the first of ours below the form that takes input.
  HWND from = GetWindow(hwnd, GW_HWNDNEXT);
  while (from && !(IsWindowVisible(from) && IsWindowEnabled(from) && GetWindowThreadProcessId(from, nullptr) == GetCurrentThreadId()))
    from = GetWindow(from, GW_HWNDNEXT);
  // Back there before the form hides: hiding an active owned window hands the activation
  // to its owner, the main window, which would then cover it.
  const WindowsWaiting waiting(hwnd, from);
  KeepInsideWorkArea(hwnd);
  SetForegroundWindow(hwnd);
  loop_.Run([&] { return form.ModalResult() == 0 && form.Visible() && !terminated_; }, Keys::Dialog,
            OnQuit::EndAndPassOn);
}

HWND Win32Backend::ActiveOwner() const {
  const HWND active = GetActiveWindow();
  return active ? active : mainWindow_;
}

bool Win32Backend::Execute(FileDialog& dialog) {
  const SystemDialogsInsideWorkArea inside;
  return RunFileDialog(dialog, ActiveOwner());
}

bool Win32Backend::Execute(ColorDialog& dialog) {
  const SystemDialogsInsideWorkArea inside;
  return RunColourDialog(dialog, ActiveOwner());
}

void Win32Backend::ShowFrozen(FrozenScreen& screen) {
  // The window the keyboard goes back to; the notification menu's stand-in goes with
  // the menu, and the system gives the keyboard on from there.
  HWND before = GetForegroundWindow();
  if (menuAnchor_ && before == menuAnchor_->Hwnd()) before = nullptr;
  FrozenScreenWindow window(screen, mainWindow_);
  {
    const WindowsWaiting waiting(window.Hwnd(), nullptr);
    window.TakeKeyboard();
    // The dialog keys of the other windows (Escape, Enter, the arrows) are the frozen
    // screen's moves here.
    loop_.Run([&] { return screen.Open() && !terminated_; }, Keys::Plain, OnQuit::EndAndPassOn);
  }
  // Given up: the keyboard back with the window that had it, asked for while the frozen
  // screen still has it (gone first, it would leave the keyboard with nobody under Wine)
  // and once our windows take input again. A take goes on to the editor, which takes it.
  if (!screen.Taken() && before && IsWindow(before)) window.GiveKeyboardTo(before);
}

void Win32Backend::Popup(PopupMenu& menu, int x, int y) {
  const win::UniqueMenu popup = menuIds_.Build(menu, true);
  if (!menuAnchor_) menuAnchor_ = std::make_unique<MenuAnchor>(mainWindow_);
  menuAnchor_->Open(popup.Get(), x, y, [this](int id) { menuIds_.Choose(id); });
}

void Win32Backend::PointerPosition(int& x, int& y) const {
  POINT p{};
  GetCursorPos(&p);
  x = p.x;
  y = p.y;
}

void Win32Backend::Run() {
  loop_.Run([this] { return !terminated_; }, Keys::Dialog, OnQuit::End);
}

void Win32Backend::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void Win32Backend::Halt() { ExitProcess(0); }

}  // namespace ui::win32
