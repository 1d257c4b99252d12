#include "win32_backend.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common_dialogs.h"
#include "dialog_placement.h"
#include "container_peers.h"
#include "form_peer.h"
#include "frozen_screen_window.h"
#include "image_peer.h"
#include "list_peers.h"
#include "win32/system_error.h"
#include "win32/wide_string.h"
#include "spanish_yes_no.h"
#include "speed_button_peer.h"
#include "standard_peers.h"
#include "timer_peer.h"
#include "ui/application.h"
#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/scope_exit.h"

namespace ui::win32 {

using win::Wide;

// The hidden window that system timers post to.
class Win32Backend::TimerWindowImpl : public NativeWindow {
 public:
  explicit TimerWindowImpl(Win32Backend& backend) : backend_(backend) {
    CreateOwn(L"KelvoraTimers", 0, 0, L"", 0, 0, 0, 0, HWND_MESSAGE, nullptr);
  }

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_TIMER) {
      backend_.TimerTick(static_cast<UINT_PTR>(wp));
      return 0;
    }
    return NativeWindow::Handle(msg, wp, lp);
  }

 private:
  Win32Backend& backend_;
};

// A window the user cannot see (fully transparent, one pixel, no task bar button) that
// holds the keyboard for a popup menu while every window of the program is hidden. It is
// owned by the main window: a shell that gives buttons to tool windows as well (Wine's)
// gives none to an owned one.
class Win32Backend::MenuAnchorImpl : public NativeWindow {
 public:
  explicit MenuAnchorImpl(HWND owner) {
    CreateOwn(L"KelvoraMenuAnchor", WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TOPMOST, WS_POPUP, L"", 0, 0, 1, 1,
              owner, nullptr);
    SetLayeredWindowAttributes(Hwnd(), 0, 0, LWA_ALPHA);
  }
  // While the menu is open the keyboard is asked for again now and then: under Wine the
  // X server refuses a request stamped earlier than the shell's own move of the
  // keyboard at the user's click, and the time Wine stamps ours with may lag behind.
  void HoldKeyboard(bool on) {
    holding_ = on;
    if (on) {
      SetTimer(Hwnd(), kAskAgain, 150, nullptr);
    } else {
      KillTimer(Hwnd(), kAskAgain);
    }
  }

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_TIMER && wp == kAskAgain) {
      // A tick already queued when the menu closed must not take the keyboard from the
      // command's own windows (its message box).
      if (!holding_) return 0;
      TakeMessageTimeNow(Hwnd());
      SetFocus(nullptr);
      SetFocus(Hwnd());
      return 0;
    }
    return NativeWindow::Handle(msg, wp, lp);
  }

 private:
  static constexpr UINT_PTR kAskAgain = 1;
  bool holding_ = false;
};

namespace {

// The font the windows were designed with: MS Sans Serif at 8 points. Its bitmaps exist
// for 96 and 120 DPI only; at any other DPI the system's scalable cut of the same design
// is asked for by name, rather than leaving the choice to the font mapper.
HFONT MakeFont(int dpi) {
  const int height = -MulDiv(8, dpi, 72);
  const wchar_t* face = dpi == 96 || dpi == 120 ? L"MS Sans Serif" : L"Microsoft Sans Serif";
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}



// While a modal box or form is open every other window of the program waits; when it
// closes they take input again and the window the user came from is active, rather than
// whatever window the system would pick next (another program's, as often as not).
class WindowsWaiting {
 public:
  WindowsWaiting(HWND open, HWND back) : back_(back) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM list) -> BOOL {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled_));
    std::erase_if(disabled_, [open](HWND w) { return w == open || !IsWindowVisible(w) || !IsWindowEnabled(w); });
    for (HWND w : disabled_) EnableWindow(w, FALSE);
  }
  ~WindowsWaiting() {
    for (HWND w : disabled_) EnableWindow(w, TRUE);
    if (back_ && IsWindowVisible(back_)) {
      SetActiveWindow(back_);
      SetForegroundWindow(back_);
    }
  }
  WindowsWaiting(const WindowsWaiting&) = delete;
  WindowsWaiting& operator=(const WindowsWaiting&) = delete;

 private:
  std::vector<HWND> disabled_;
  HWND back_;
};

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

Win32Backend::Win32Backend() : timerWindow_(std::make_unique<TimerWindowImpl>(*this)) {}

Win32Backend::~Win32Backend() = default;

HFONT Win32Backend::Font(int dpi) {
  auto it = fonts_.find(dpi);
  if (it == fonts_.end()) it = fonts_.emplace(dpi, win::GdiObject<HFONT>(MakeFont(dpi))).first;
  return it->second.Get();
}

SIZE Win32Backend::FramePixels(const Form& form, int dpi) {
  RECT r{0, 0, 100, 100};
  AdjustWindowRectExForDpi(&r, FormPeer::StyleOf(form.Border()), form.Menu() != nullptr,
                           FormPeer::ExStyleOf(form.Border()), static_cast<UINT>(dpi));
  return {(r.right - r.left) - 100, (r.bottom - r.top) - 100};
}

FrameExtents Win32Backend::Frame(const Form& form) const {
  const int dpi = Dpi(form);
  const SIZE frame = FramePixels(form, dpi);
  return {ToUnits(frame.cx, dpi), ToUnits(frame.cy, dpi)};
}

int Win32Backend::PrimaryDpi() {
  UINT x = 0, y = 0;
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (SUCCEEDED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &x, &y)) && x != 0) return static_cast<int>(x);
  return static_cast<int>(GetDpiForSystem());
}

int Win32Backend::Dpi(const Form& form) const {
  if (const auto* peer = dynamic_cast<const FormPeer*>(form.GetPeer()); peer && peer->Hwnd()) return peer->Dpi();
  return PrimaryDpi();  // not shown yet: it opens on the primary monitor
}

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

void Win32Backend::Rescale(Control& control) {
  for (Control* child : control.Children()) {
    if (auto* peer = dynamic_cast<ControlPeer*>(child->GetPeer())) peer->Rescale();
    Rescale(*child);
  }
}

void Win32Backend::FormCreated(Form& form) {
  form.SetPeer(std::make_unique<FormPeer>(form, *this, mainWindow_));
  const HWND hwnd = static_cast<FormPeer*>(form.GetPeer())->Hwnd();
  if (!mainWindow_) mainWindow_ = hwnd;
  for (Control* child : form.TabSequence()) CreatePeers(*child);
  for (Component* c : form.Components()) {
    if (auto* bar = dynamic_cast<MainMenu*>(c); bar && form.Menu() == bar)
      bar->SetPeer(std::make_unique<MenuBarPeer>(*bar, hwnd, menuIds_));
    if (auto* timer = dynamic_cast<Timer*>(c)) timer->SetPeer(std::make_unique<TimerPeer>(*timer, *this));
  }
}

namespace {

// The peer of each kind of control, chosen by the control's own kind.
class Win32PeerFactory : public PeerFactory {
 public:
  explicit Win32PeerFactory(Win32Backend& backend) : backend_(backend) {}
  std::unique_ptr<Peer> Make(Control& c) override { return std::make_unique<PlainPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(Label& c) override { return std::make_unique<LabelPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(Button& c) override { return std::make_unique<ButtonPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(BitButton& c) override { return std::make_unique<BitButtonPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(CheckBox& c) override { return std::make_unique<CheckBoxPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(Edit& c) override { return std::make_unique<EditPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(ListBox& c) override { return std::make_unique<ListBoxPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(ComboBox& c) override { return std::make_unique<ComboBoxPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(RadioGroup& c) override { return std::make_unique<RadioGroupPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(Panel& c) override { return std::make_unique<PanelPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(ScrollBox& c) override { return std::make_unique<ScrollBoxPeer>(c, backend_); }
  std::unique_ptr<Peer> Make(Image& c) override { return std::make_unique<ImagePeer>(c, backend_); }
  std::unique_ptr<Peer> Make(SpeedButton& c) override { return std::make_unique<SpeedButtonPeer>(c, backend_); }

 private:
  Win32Backend& backend_;
};

}  // namespace

void Win32Backend::CreatePeers(Control& control) {
  Win32PeerFactory factory(*this);
  std::unique_ptr<Peer> peer = control.MakePeer(factory);
  auto* made = static_cast<ControlPeer*>(peer.get());
  control.SetPeer(std::move(peer));
  made->MirrorHint();
  for (Control* child : control.TabSequence()) CreatePeers(*child);
  made->ChildMoved();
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
  MSG msg;
  while (form.ModalResult() == 0 && form.Visible() && !terminated_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Deliver(msg);
  }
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
    // Its own loop: the dialog keys of the other windows (Escape, Enter, the arrows) are
    // the frozen screen's moves here.
    MSG msg;
    while (screen.Open() && !terminated_) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Given up: the keyboard back with the window that had it, asked for while the frozen
  // screen still has it (gone first, it would leave the keyboard with nobody under Wine)
  // and once our windows take input again. A take goes on to the editor, which takes it.
  if (!screen.Taken() && before && IsWindow(before)) window.GiveKeyboardTo(before);
}

void Win32Backend::Popup(PopupMenu& menu, int x, int y) {
  win::UniqueMenu popup = menuIds_.Build(menu, true);
  // The menu takes the keys, and closes when the user clicks elsewhere, only while a shown
  // window of ours is in front with the keyboard. The main window is hidden in the
  // notification area then, and a hidden window cannot take the keyboard (under Wine the
  // keys go on to the shell's window that was clicked), so a window of no visible size
  // at the pointer stands in for it while the menu is open.
  if (!menuAnchor_) menuAnchor_ = std::make_unique<MenuAnchorImpl>(mainWindow_);
  const HWND anchor = menuAnchor_->Hwnd();
  SetWindowPos(anchor, HWND_TOPMOST, x, y, 1, 1, SWP_SHOWWINDOW);
  // Gone after the command, also when it fails: a window it shows takes the keyboard over
  // from the stand-in, which under Wine moves the X server's focus along; had the
  // stand-in gone first, the focus would fall back to the desktop and stay there.
  const ScopeExit hide([anchor] { ShowWindow(anchor, SW_HIDE); });
  TakeMessageTimeNow(anchor);
  SetForegroundWindow(anchor);
  SetFocus(anchor);
  menuAnchor_->HoldKeyboard(true);
  const int id = TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, anchor, nullptr);
  menuAnchor_->HoldKeyboard(false);  // the command's own windows take the keyboard now
  PostMessageW(anchor, WM_NULL, 0, 0);
  if (id != 0) MenuCommand(id);
}

void Win32Backend::PointerPosition(int& x, int& y) const {
  POINT p{};
  GetCursorPos(&p);
  x = p.x;
  y = p.y;
}

void Win32Backend::MenuCommand(int id) {
  if (MenuItem* item = menuIds_.ItemOf(id)) item->Click();
}

void Win32Backend::Deliver(MSG& msg) {
  // Tab and the arrow keys move between the controls of the window the message is for.
  const HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (msg.message == WM_KEYDOWN && root) {
    if (auto* form = dynamic_cast<FormPeer*>(NativeWindow::OwnFrom(root)); form && form->TakeShortCut(msg)) return;
  }
  if (root && root != timerWindow_->Hwnd() && IsDialogMessageW(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Win32Backend::Run() {
  MSG msg;
  while (!terminated_ && GetMessageW(&msg, nullptr, 0, 0) > 0) Deliver(msg);
}

void Win32Backend::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void Win32Backend::Halt() { ExitProcess(0); }

HWND Win32Backend::TimerWindow() const { return timerWindow_->Hwnd(); }

void Win32Backend::StartTimer(Timer& timer) {
  const UINT_PTR id = nextTimerId_++;
  // A timer that never ticks must not pass for a running one (a sequence would wait for
  // ever): the failure is the user's to see. Known by its identifier only once it runs;
  // its first tick comes through this thread's loop, later.
  if (!SetTimer(TimerWindow(), id, static_cast<UINT>(timer.Interval()), nullptr)) win::FailWithLastError();
  timers_[id] = &timer;
  timerIds_[&timer] = id;
}

void Win32Backend::StopTimer(Timer& timer) {
  const auto it = timerIds_.find(&timer);
  if (it == timerIds_.end()) return;
  KillTimer(TimerWindow(), it->second);
  timers_.erase(it->second);
  timerIds_.erase(it);
}

void Win32Backend::TimerTick(UINT_PTR id) {
  const auto it = timers_.find(id);
  if (it != timers_.end()) it->second->Tick();
}

}  // namespace ui::win32
