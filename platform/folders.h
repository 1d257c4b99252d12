// The user's folders, as the system reports them.
#pragma once
#include <string>

namespace platform {

// Between a folder and a file name in the paths the program builds.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

class Folders {
 public:
  virtual ~Folders() = default;
  // The temporary folder as the system reports it, asked anew at each call; empty when
  // the system reports none.
  virtual std::string TempFolder() = 0;
  // The documents folder without a trailing separator; empty when the system cannot say.
  virtual std::string DocumentsFolder() = 0;
};

}  // namespace platform
