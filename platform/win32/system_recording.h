// A recording's services on Windows.
#pragma once
#include "platform/recording.h"

namespace platform::win32 {

class SystemRecording : public Recording {
 public:
  std::unique_ptr<RecordingMarks> Around(const imaging::Rect& area) override;
};

}  // namespace platform::win32
