/*
 * Creates a marks window for the given area, which the caller owns.
 */
#include "system_recording.h"

#include "recording_marks_window.h"

namespace platform::win32 {

std::unique_ptr<RecordingMarks> SystemRecording::Around(const imaging::Rect& area) {
  return std::make_unique<RecordingMarksWindow>(area);
}

}  // namespace platform::win32
