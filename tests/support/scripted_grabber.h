// Grabs for tests, counted, with the rectangles asked for. Either a picture of the whole
// virtual screen, from which each grab is cut (black beyond it), or, without one, the
// two pictures the test sets: `screen` for a grab of the primary monitor, `object` for
// any other.
#pragma once
#include <new>
#include <vector>

#include "capture/grabber.h"
#include "fake_platform.h"
#include "imaging/picture.h"

namespace testsupport {

class ScriptedGrabber : public capture::Grabber {
 public:
  explicit ScriptedGrabber(FakeDesktop& desktop) : desktop_(desktop) {}
  imaging::Picture screen;
  imaging::Picture object;
  // The virtual screen, its top-left pixel at `origin`.
  imaging::Picture virtualScreen;
  imaging::Point origin;
  std::vector<imaging::Rect> asked;
  int screenGrabs = 0;
  int objectGrabs = 0;
  bool outOfMemory = false;  // the next grabs fail as the system's would

  imaging::Picture Copiar(const imaging::Rect& area) override {
    if (outOfMemory) throw std::bad_alloc();
    asked.push_back(area);
    const bool primary = IsPrimary(area);
    ++(primary ? screenGrabs : objectGrabs);
    if (!virtualScreen.Empty()) return Cut(area);
    return primary ? screen : object;
  }

 private:
  bool IsPrimary(const imaging::Rect& area) const {
    for (const platform::Monitor& m : desktop_.Monitors())
      if (m.primary) return area == m.area;
    return false;
  }
  imaging::Picture Cut(const imaging::Rect& area) const {
    imaging::Picture cut(std::max(area.Width(), 0), std::max(area.Height(), 0), virtualScreen.GetLayout());
    cut.SetPixelFormat(virtualScreen.Format());
    // Beyond the virtual screen the system gives anything: here a grey no screen shows.
    for (int y = 0; y < cut.Height(); ++y)
      for (int x = 0; x < cut.Width(); ++x) cut.SetPixel(x, y, 0x808080);
    const imaging::Rect from{area.left - origin.x, area.top - origin.y, area.right - origin.x, area.bottom - origin.y};
    cut.CopyRect({0, 0, cut.Width(), cut.Height()}, virtualScreen, from);
    return cut;
  }
  FakeDesktop& desktop_;
};

}  // namespace testsupport
