// Every failure of a picture operation carries the exact text the user is shown.
#pragma once
#include <stdexcept>
#include <string>

namespace imaging {

class ImagingError : public std::runtime_error {
 public:
  explicit ImagingError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* kInvalidPixelFormat = "Invalid pixel format";
inline constexpr const char* kNotABitmap = "Can only modify an image if it contains a bitmap";

}  // namespace imaging
