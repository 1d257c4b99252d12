// Recording with the real exe and the X server's pointer and keys: a window of the test
// that shows a counter and a moving block, recorded for 3 s at 15 frames a second to GIF
// (started by Mayús+Impr Pant, stopped by a click on the icon) and to WebP (chosen in
// "Configurar Grabacion", started from the menu, stopped by the key), each read back by
// an independent reader: every frame exact but for the pointer, drawn where it rests;
// the counters rising; the frames as many as the time holds and each at its real time.
// Escape on the frozen screen writes nothing; the bar's "Detener" stops it. An MP4 at 30
// frames a second is read by ffmpeg: as many frames, the counters rising, each at its
// time, and within 40 dB of what the window showed.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "icon_probe.h"
#include "record/frame_pixels.h"
#include "record/yuv420.h"
#include "recorded_window.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

constexpr wchar_t kFrozenClass[] = L"KelvoraFrozenScreen";
constexpr wchar_t kBarClass[] = L"KelvoraRecordingBar";
constexpr wchar_t kSaved[] = L"Grabación guardada en:\r";

HWND Shown(const wchar_t* className) {
  const HWND w = FindWindowW(className, nullptr);
  return w && IsWindowVisible(w) ? w : nullptr;
}

struct Decoded {
  std::vector<imaging::Picture> frames;
  std::vector<int> ms;  // each frame's start
  std::vector<std::vector<std::uint8_t>> planes;  // a video's, as its stream holds them
};

// The recording read back by the reader of the Unix side.
Decoded ReadBack(const std::string& path) {
  const std::string folder = "/tmp/kelvora-recording-" + std::to_string(GetCurrentProcessId());
  const std::string ext = path.substr(path.find_last_of('.'));
  std::filesystem::create_directories(std::filesystem::u8path(WindowsPathOf(folder)));
  const std::string copy = folder + "/recording" + ext;
  CopyFileW(win::Wide(path).c_str(), win::Wide(WindowsPathOf(copy)).c_str(), FALSE);
  UnixShell("/usr/bin/python3 " KELVORA_TESTS_GUI "/read_recording.py " + copy + " " + folder);
  Decoded d;
  {
    std::ifstream times(WindowsPathOf(folder + "/times.txt"));
    for (int ms = 0; times >> ms;) d.ms.push_back(ms);
    std::ifstream raw(WindowsPathOf(folder + "/frames.raw"), std::ios::binary);
    const int w = RecordedWindow::kWidth, h = RecordedWindow::kHeight;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w * h * 3));
    while (raw.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()))) {
      imaging::Picture p(w, h, imaging::Layout32());
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const unsigned char* c = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
          p.SetPixel(x, y, imaging::MakeColour(c[0], c[1], c[2]));
        }
      d.frames.push_back(std::move(p));
    }
    std::ifstream planes(WindowsPathOf(folder + "/planes.raw"), std::ios::binary);
    for (std::vector<std::uint8_t> one(static_cast<std::size_t>(w * h * 3 / 2));
         planes.read(reinterpret_cast<char*>(one.data()), static_cast<std::streamsize>(one.size()));)
      d.planes.push_back(one);
  }  // the files closed before they go
  std::filesystem::remove_all(std::filesystem::u8path(WindowsPathOf(folder)));
  return d;
}

class Recording : public CaptureSave {
 protected:
  void TearDown() override {
    for (const std::string& f : made_) DeleteFileW(win::Wide(f).c_str());
    CaptureSave::TearDown();
  }
  void Pump(DWORD ms) const { window.Pump(ms); }
  bool Until(const std::function<bool()>& done, int ms) const {
    for (int waited = 0; waited < ms && !done(); waited += 20) Pump(20);
    return done();
  }
  // A person's input from another thread, the test's windows answering meanwhile.
  void Meanwhile(const std::function<void()>& person) {
    std::atomic<bool> over{false};
    std::thread t([&] {
      person();
      over = true;
    });
    Until([&] { return over.load(); }, 20000);
    t.join();
  }
  // The key pressed where the keyboard is the test window's.
  void RecordKey() {
    Meanwhile([this] {
      XClickAt(Spot());
      XKeys("shift+Print");
    });
  }
  POINT Spot() const {
    const RECT r = window.OnScreen();
    return {r.left + RecordedWindow::kQuietSpot.x, r.top + RecordedWindow::kQuietSpot.y};
  }
  // The frozen screen up, then a click on the test window: it records.
  bool ChooseTheWindow() {
    if (!Until([] { return Shown(kFrozenClass) != nullptr; }, 10000)) return false;
    Pump(500);
    Meanwhile([this] { XClickAt(Spot()); });
    return Until([] { return Shown(kBarClass) != nullptr; }, 10000);
  }
  // The message that ends it, answered: the file's path.
  std::string SavedPath() {
    std::wstring text;
    Meanwhile([&] { text = AnswerMessage(app); });
    if (text.rfind(kSaved, 0) != 0) {
      ADD_FAILURE() << "the message: " << win::Utf8(text);
      return {};
    }
    std::wstring path = text.substr(std::size(kSaved) - 1);
    path.erase(0, path.find_first_not_of(L"\r\n"));
    made_.push_back(win::Utf8(path));
    return made_.back();
  }
  // `fps`: the rate it was taken at; `exact`: every pixel but the pointer's as shown, else
  // within 40 dB of it.
  void ExpectTheWindowRecorded(const Decoded& d, int fps = 15, bool exact = true);

  RecordedWindow window{900, 300};
  std::vector<std::string> made_;
};

// Where the pointer is drawn: its shape from the point it rests at, right and down.
bool InPointer(int x, int y) {
  const POINT p = RecordedWindow::kQuietSpot;
  return x >= p.x - 2 && y >= p.y - 2 && x < p.x + 34 && y < p.y + 34;
}

// The PSNR of a video's planes against the window's picture as the encoder takes it,
// leaving out the pointer's box (and the colour samples it touches).
double PsnrBesidePointer(const std::vector<std::uint8_t>& planes, const imaging::Picture& shown) {
  std::vector<std::uint32_t> rgb;
  record::RgbOf(shown, rgb);
  record::Yuv420 expected;
  record::ToYuv420(rgb, shown.Width(), shown.Height(), expected);
  const int w = expected.width, h = expected.height;
  double squares = 0;
  long samples = 0;
  const auto add = [&](int a, int b) {
    squares += static_cast<double>((a - b) * (a - b));
    ++samples;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!InPointer(x, y)) add(expected.y[static_cast<std::size_t>(y * w + x)], planes[static_cast<std::size_t>(y * w + x)]);
  const std::size_t quarter = static_cast<std::size_t>(w / 2 * (h / 2));
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) {
      if (InPointer(2 * x, 2 * y) || InPointer(2 * x + 1, 2 * y + 1)) continue;
      const std::size_t i = static_cast<std::size_t>(y * (w / 2) + x);
      add(expected.u[i], planes[static_cast<std::size_t>(w * h) + i]);
      add(expected.v[i], planes[static_cast<std::size_t>(w * h) + quarter + i]);
    }
  const double mse = squares / static_cast<double>(samples);
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

void Recording::ExpectTheWindowRecorded(const Decoded& d, int fps, bool exact) {
  const double frameMs = 1000.0 / fps;
  ASSERT_EQ(d.frames.size(), d.ms.size());
  ASSERT_GE(d.frames.size(), static_cast<std::size_t>(2 * fps)) << "3 s at " << fps << " a second";
  if (!exact) {
    ASSERT_EQ(d.planes.size(), d.frames.size());
  }
  std::vector<int> counts;
  for (std::size_t i = 0; i < d.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const imaging::Picture& f = d.frames[i];
    const std::optional<int> count = RecordedWindow::CountIn(f, exact ? 0 : 24);
    ASSERT_TRUE(count) << "no counter";
    if (!counts.empty()) {
      EXPECT_GT(*count, counts.back()) << "the counter did not rise";
    }
    counts.push_back(*count);
    const imaging::Picture shown = RecordedWindow::At(*count);
    int wrong = 0, pointer = 0;
    for (int y = 0; y < f.Height(); ++y)
      for (int x = 0; x < f.Width(); ++x) {
        const bool differs = f.GetPixel(x, y) != shown.GetPixel(x, y);
        if (InPointer(x, y)) pointer += differs;
        else wrong += differs;
      }
    if (exact) {
      EXPECT_EQ(wrong, 0) << "pixels unlike the window's";
    } else {
      EXPECT_GE(PsnrBesidePointer(d.planes[i], shown), 40.0);
    }
    // The last second's frames may be taken as the pointer goes to stop it.
    if (d.ms[i] + 1000 < d.ms.back()) {
      EXPECT_GT(pointer, 20) << "no pointer where it rested";
    }
    // Each frame at its real time: the counter's hundredths since the first frame.
    EXPECT_NEAR(d.ms[i] - d.ms[0], (*count - counts[0]) * 10, frameMs) << "off its time";
  }
  const double span = (counts.back() - counts.front()) * 10.0;
  EXPECT_NEAR(static_cast<double>(d.frames.size()), span / frameMs + 1, 1.0) << "frames lost or made up";
}

}  // namespace

TEST_F(Recording, TheKeyStartsItTheIconStopsItAndTheGifIsExact) {
  RecordKey();
  ASSERT_TRUE(ChooseTheWindow()) << DescribeWindowsOf(app.Id());
  SaveScreenshot("recording-gif-running");
  EXPECT_FALSE(IsWindowVisible(main)) << "the main window stays hidden";
  Pump(3000);
  SaveScreenshot("recording-gif-before-stop");
  Meanwhile([] { XClickAt(IconOnScreen()); });
  const std::string path = SavedPath();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.find("Grabacion1"), std::string::npos) << path;
  EXPECT_EQ(path.substr(path.size() - 4), ".gif");
  EXPECT_TRUE(Until([this] { return IsWindowVisible(main) != FALSE; }, 5000)) << "the main window back";
  EXPECT_EQ(Shown(kBarClass), nullptr);
  ExpectTheWindowRecorded(ReadBack(path));
}

TEST_F(Recording, WebpChosenInTheSettingsStartedFromTheMenuStoppedByTheKeyIsExact) {
  PressKeys(main, {VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});  // Configurar Grabacion
  const HWND settings = app.WaitForWindow(L"Configurar Grabacion");
  ASSERT_NE(settings, nullptr);
  SaveScreenshot("recording-settings");
  Click(FindChild(settings, L"Button", L".WEBP"));
  Click(FindChild(settings, L"Button", L"Aceptar"));
  ASSERT_TRUE(Until([&] { return !IsWindowVisible(settings); }, 5000));
  PressKeys(main, {VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN});  // Grabar
  ASSERT_TRUE(ChooseTheWindow()) << DescribeWindowsOf(app.Id());
  Pump(3000);
  RecordKey();
  const std::string path = SavedPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.substr(path.size() - 5), ".webp");
  ExpectTheWindowRecorded(ReadBack(path));
}

TEST_F(Recording, Mp4ChosenInTheSettingsAt30FramesASecondPlaysAtItsTimes) {
  PressKeys(main, {VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});  // Configurar Grabacion
  const HWND settings = app.WaitForWindow(L"Configurar Grabacion");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(IsWindowEnabled(FindChild(settings, L"Button", L"60"))) << "60 offered for a GIF";
  Click(FindChild(settings, L"Button", L".MP4"));
  EXPECT_TRUE(IsWindowEnabled(FindChild(settings, L"Button", L"60")));
  EXPECT_EQ(SendMessageW(FindChild(settings, L"Button", L"30"), BM_GETCHECK, 0, 0), BST_CHECKED) << "not 30";
  SaveScreenshot("recording-settings-mp4");
  Click(FindChild(settings, L"Button", L"Aceptar"));
  ASSERT_TRUE(Until([&] { return !IsWindowVisible(settings); }, 5000));
  RecordKey();
  ASSERT_TRUE(ChooseTheWindow()) << DescribeWindowsOf(app.Id());
  Pump(3000);
  Meanwhile([] { XClickAt(IconOnScreen()); });
  const std::string path = SavedPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.substr(path.size() - 4), ".mp4");
  ExpectTheWindowRecorded(ReadBack(path), 30, false);
}

// From the icon's menu, the window in the notification area: the menu is opened by a click
// at the icon, which is where the stand-in window that holds the menu's keyboard stands.
// It must be gone once the frozen screen takes over, or it takes the click on the icon
// that ends the recording (and keeps the frame under other programs' windows clicked).
TEST_F(Recording, FromTheIconsMenuTheFrameStaysInFrontAndTheIconStopsIt) {
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(Until([this] { return !IsWindowVisible(main); }, 5000));
  Pump(500);
  Meanwhile([] {
    XClickAt(IconOnScreen(), 3);
    Sleep(800);
    XKeys("Down Down Down Down Down Down Return");  // "Grabar", the sixth item (the keys stop on greyed ones)
  });
  ASSERT_TRUE(ChooseTheWindow()) << DescribeWindowsOf(app.Id());
  const RECT area = window.OnScreen();
  // As the screen shows it: the frame's red just above the area.
  const auto frameInFront = [&] {
    const HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, (area.left + area.right) / 2, area.top - 2);
    ReleaseDC(nullptr, screen);
    return GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100;
  };
  EXPECT_TRUE(Until(frameInFront, 3000)) << "the frame hidden";
  Meanwhile([this] { XClickAt(Spot()); });  // the window recorded comes to the front
  Pump(500);
  EXPECT_TRUE(frameInFront()) << "the frame under the window clicked";
  SaveScreenshot("recording-from-the-icon");
  Meanwhile([] { XClickAt(IconOnScreen()); });
  const std::string path = SavedPath();
  ASSERT_FALSE(path.empty()) << "the icon did not stop it";
  EXPECT_FALSE(IsWindowVisible(main)) << "the window left the notification area";
}

TEST_F(Recording, EscapeOnTheFrozenScreenWritesNothingAndTheBarsButtonStopsIt) {
  const std::filesystem::path folder = std::filesystem::u8path(win::Utf8(TextOf(ChildrenOfClass(main, L"Edit").back()))).parent_path();
  const auto files = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path());
    return found;
  };
  const std::vector<std::filesystem::path> before = files();
  RecordKey();
  ASSERT_TRUE(Until([] { return Shown(kFrozenClass) != nullptr; }, 10000));
  Pump(500);
  Meanwhile([] { XKeys("Escape"); });
  EXPECT_TRUE(Until([this] { return IsWindowVisible(main) != FALSE; }, 5000));
  Pump(1000);
  EXPECT_EQ(files(), before) << "a file made";
  EXPECT_EQ(FindWindowW(nullptr, L"Kelvora"), nullptr) << "a message";

  RecordKey();
  ASSERT_TRUE(ChooseTheWindow());
  Pump(1000);
  const HWND bar = Shown(kBarClass);
  ASSERT_NE(bar, nullptr);
  RECT r{}, area = window.OnScreen(), overlap{};
  GetWindowRect(bar, &r);
  EXPECT_FALSE(IntersectRect(&overlap, &r, &area)) << "the bar over the area";
  SaveScreenshot("recording-bar");
  Meanwhile([&] { XClickAt({r.right - 30, (r.top + r.bottom) / 2}); });
  EXPECT_FALSE(SavedPath().empty());
}
