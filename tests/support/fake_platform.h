// Test doubles of the system services, set by the test.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services.h"

namespace testsupport {

class FakeGuard : public platform::InstanceGuard {
 public:
  bool first = true;
  bool ClaimFirstInstance() override { return first; }
};

class FakeFolders : public platform::Folders {
 public:
  std::string temp = "/tmp/kelvora-test/";
  std::string documents = "/home/usuario/Documentos";
  std::string TempFolder() override { return temp; }
  std::string DocumentsFolder() override { return documents; }
};

class FakeDesktop : public platform::Desktop {
 public:
  platform::ScreenSize virtualScreen{1024, 768};
  platform::ScreenSize workArea{3840, 2160};  // large enough to leave every test alone
  int depth = 32;
  platform::ScreenSize VirtualScreen() override { return virtualScreen; }
  platform::ScreenSize WorkArea() override { return workArea; }
  int DisplayDepth() override { return depth; }
  // None: one monitor, the virtual screen's size.
  std::vector<platform::Monitor> monitors;
  std::vector<platform::Monitor> Monitors() override {
    if (monitors.empty()) return {{{0, 0, virtualScreen.width, virtualScreen.height}, true}};
    return monitors;
  }
  imaging::Rect MonitorAt(imaging::Point p) override {
    // The one that holds the point, else the one nearest to it.
    const auto distance = [p](const imaging::Rect& r) {
      const int dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
      const int dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
      return dx * dx + dy * dy;
    };
    const std::vector<platform::Monitor> all = Monitors();
    imaging::Rect nearest = all.front().area;
    for (const platform::Monitor& m : all)
      if (distance(m.area) < distance(nearest)) nearest = m.area;
    return nearest;
  }
  imaging::Point pointer;
  imaging::Point Pointer() override { return pointer; }
  std::optional<platform::WindowBounds> underPointer;
  std::optional<platform::WindowBounds> WindowUnderPointer() override { return underPointer; }
  std::vector<imaging::Rect> topWindows;  // the topmost first
  std::vector<imaging::Rect> TopWindows() override { return topWindows; }
  int hiddenWaits = 0;
  void WaitForHiddenWindowsGone() override { ++hiddenWaits; }
};

// Returns at once, having recorded the wait; what the test sets to happen meanwhile
// happens inside it (a click on the icon, a timer falling due).
class FakeSleeper : public platform::Sleeper {
 public:
  std::vector<int> waits;
  std::function<void()> meanwhile;
  // The seconds left are told as the time passes, `meanwhile` run once the first is.
  bool Sleep(int milliseconds, const SecondsLeft& secondsLeft) override {
    waits.push_back(milliseconds);
    cancelled_ = false;
    const int seconds = (milliseconds + 999) / 1000;
    if (secondsLeft && seconds > 0) secondsLeft(seconds);
    if (meanwhile) meanwhile();
    for (int s = seconds - 1; s > 0 && !cancelled_; --s)
      if (secondsLeft) secondsLeft(s);
    return !cancelled_;
  }
  void Cancel() override { cancelled_ = true; }
  // The waits' own clock: each pause moves it on by its length, at once.
  std::int64_t now = 0;
  std::function<void()> eachPause;
  bool Pause(int milliseconds) override {
    now += milliseconds;
    const bool slept = Sleep(milliseconds, {});
    if (eachPause) eachPause();
    return slept && !cancelled_;
  }
  std::int64_t Milliseconds() override { return now; }

 private:
  bool cancelled_ = false;
};

class FakeNotificationIcon : public platform::NotificationIcon {
 public:
  bool refuse = false;  // the system cannot show it
  bool shown = false;   // shown by the last Add, gone by Remove
  std::string tip;
  // What the program asked for; the service's own rules (one icon, added again only while
  // shown) are the Windows service's and are tested under Wine.
  int addCalls = 0;
  int addAgainCalls = 0;
  bool Add(const std::string& text) override {
    ++addCalls;
    if (refuse) return false;
    shown = true;
    tip = text;
    return true;
  }
  void Remove() override { shown = false; }
  bool Shown() const override { return shown; }
  void SetTip(const std::string& text) override {
    if (shown) tip = text;
    if (shown) tips.push_back(text);
  }
  std::vector<std::string> tips;  // every tip set on the icon shown, in order
  void AddAgain(const std::string& text) override {
    ++addAgainCalls;
    tip = text;
  }
};

// Drives and folders as the test sets them: each folder's path to its subfolders' names.
class FakeFolderTree : public platform::FolderTree {
 public:
  std::vector<std::string> drives{"C:\\"};
  std::map<std::string, std::vector<std::string>> subfolders;
  std::string current = "C:\\";
  std::vector<std::string> Drives() override { return drives; }
  std::vector<std::string> Subfolders(const std::string& folder) override {
    const auto found = subfolders.find(folder);
    return found == subfolders.end() ? std::vector<std::string>{} : found->second;
  }
  std::string CurrentFolder() override { return current; }
};

// The clipboard as the test sets it. What a copy offers is kept unmade, as the system
// keeps it, until the test asks for a format (Render).
class FakeClipboard : public platform::Clipboard {
 public:
  std::optional<platform::ClipboardPicture> held;  // a picture another program put there
  Render dib, png;                                  // what the last copy offered
  int puts = 0;
  void PutPicture(Render dibMaker, Render pngMaker) override {
    ++puts;
    held.reset();
    dib = std::move(dibMaker);
    png = std::move(pngMaker);
  }
  bool HasPicture() override { return held.has_value() || png; }
  std::optional<std::string> text;  // text another program put there
  std::optional<std::string> Text() override { return text; }
  bool takesText = true;  // false: another program holds the clipboard
  bool PutText(const std::string& put) override {
    if (!takesText) return false;
    held.reset();
    dib = png = nullptr;
    text = put;
    return true;
  }
  // A copy of ours is read back as the system would hand it to a paste: the PNG first.
  std::optional<platform::ClipboardPicture> Picture() override {
    if (held) return held;
    if (png) return platform::ClipboardPicture{platform::ClipboardFormat::Png, png()};
    return std::nullopt;
  }
};

// The capture key with the keys other programs hold, as the test sets them.
class FakeCaptureKey : public platform::CaptureKey {
 public:
  std::set<platform::CaptureKeyChoice> takenByOthers;
  std::optional<platform::CaptureKeyChoice> registered;
  bool Register(platform::CaptureKeyChoice key) override {
    registered.reset();
    if (takenByOthers.count(key)) return false;
    registered = key;
    return true;
  }
  void Release() override { registered.reset(); }
  void DropPresses() override {}
};

class FakeMemory : public platform::Memory {
 public:
  std::uint64_t physical = 16ull << 30;
  std::uint64_t PhysicalBytes() override { return physical; }
};

// Text as known blocks: each character a filled box half the height wide with a
// column apart, each line the height.
class BlockText : public platform::TextDrawing {
 public:
  imaging::Coverage Draw(const std::string& text, int height) override {
    std::vector<int> lines{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') lines.push_back(0);
      else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++lines.back();  // a character's first byte
    }
    const int glyph = height / 2;
    int longest = 0;
    for (int n : lines) longest = std::max(longest, n);
    imaging::Coverage c{longest * (glyph + 1), height * static_cast<int>(lines.size()), {}};
    c.values.assign(static_cast<std::size_t>(c.width) * c.height, 0);
    for (std::size_t l = 0; l < lines.size(); ++l)
      for (int g = 0; g < lines[l]; ++g)
        for (int y = 1; y < height - 1; ++y)
          for (int x = 0; x < glyph; ++x)
            c.values[(l * height + y) * c.width + g * (glyph + 1) + x] = 255;
    return c;
  }
};

// Parts that scroll as the test lists them; the scroller and the bar record what the
// program asks and do what the test sets: a step runs `onStep` (which repaints the
// screen's grabs), the position is `position`, and the bar ends the run after `endAfter`
// heights shown.
class FakeScrolling : public platform::Scrolling {
 public:
  std::vector<imaging::Rect> parts;
  std::function<bool()> onStep = [] { return true; };
  std::optional<int> position;
  std::optional<imaging::Rect> scrolled;  // the part the last scroller was made for
  std::optional<imaging::Rect> barBeside;
  std::vector<std::string> heightsShown;  // the bar's lines
  int steps = 0;
  std::optional<int> endAfter;
  bool barOpen = false;

  std::vector<imaging::Rect> ScrollableParts() override { return parts; }
  std::unique_ptr<platform::Scroller> Over(const imaging::Rect& part) override {
    scrolled = part;
    return std::make_unique<Scroller>(*this);
  }
  std::unique_ptr<platform::ScrollingBar> BarBeside(const imaging::Rect& part) override {
    barBeside = part;
    heightsShown.clear();
    return std::make_unique<Bar>(*this);
  }

 private:
  struct Scroller : platform::Scroller {
    explicit Scroller(FakeScrolling& s) : s_(s) {}
    bool StepDown(int) override {
      ++s_.steps;
      return s_.onStep();
    }
    std::optional<int> Position() override { return s_.position; }
    FakeScrolling& s_;
  };
  struct Bar : platform::ScrollingBar {
    explicit Bar(FakeScrolling& s) : s_(s) { s_.barOpen = true; }
    ~Bar() override { s_.barOpen = false; }
    void Show(const std::string& text) override { s_.heightsShown.push_back(text); }
    bool EndAsked() override {
      return s_.endAfter && static_cast<int>(s_.heightsShown.size()) >= *s_.endAfter;
    }
    FakeScrolling& s_;
  };
};

// A counter's bytes: known and never the same twice.
class CountingRandom : public platform::SecureRandom {
 public:
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  void Fill(std::uint8_t* bytes, std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      bytes[i] = static_cast<std::uint8_t>(state >> 56);
    }
  }
};

// A recording's marks as the run sees them: the times shown, and a stop or a loss after
// as many times as asked.
class FakeRecording : public platform::Recording {
 public:
  std::optional<imaging::Rect> around;  // the area of the last marks
  std::vector<std::string> timesShown;
  std::optional<int> stopAfter, goneAfter;  // times shown
  bool marksUp = false;

  std::unique_ptr<platform::RecordingMarks> Around(const imaging::Rect& area) override {
    around = area;
    timesShown.clear();
    return std::make_unique<Marks>(*this);
  }

 private:
  struct Marks : platform::RecordingMarks {
    explicit Marks(FakeRecording& r) : r_(r) { r_.marksUp = true; }
    ~Marks() override { r_.marksUp = false; }
    void ShowTime(const std::string& elapsed) override { r_.timesShown.push_back(elapsed); }
    bool StopAsked() override { return Reached(r_.stopAfter); }
    bool Gone() override { return Reached(r_.goneAfter); }
    bool Reached(const std::optional<int>& after) const {
      return after && static_cast<int>(r_.timesShown.size()) >= *after;
    }
    FakeRecording& r_;
  };
};

struct FakePlatform {
  FakeGuard guard;
  FakeFolders folders;
  FakeDesktop desktop;
  FakeSleeper sleeper;
  FakeNotificationIcon notificationIcon;
  FakeFolderTree folderTree;
  FakeClipboard clipboard;
  FakeCaptureKey captureKey;
  FakeMemory memory;
  BlockText text;
  CountingRandom random;
  FakeScrolling scrolling;
  FakeCaptureKey recordKey;
  FakeRecording recording;
  platform::Services services{guard,  folders, desktop, sleeper,   notificationIcon, folderTree, clipboard, captureKey,
                              memory, text,    random,  scrolling, recordKey,        recording};
};

}  // namespace testsupport
