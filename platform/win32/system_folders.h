// The user's folders as Windows reports them.
#pragma once
#include "platform/folders.h"

namespace platform::win32 {

class SystemFolders : public Folders {
 public:
  std::string TempFolder() override;
  std::string DocumentsFolder() override;
};

}  // namespace platform::win32
