// The drives and folders of the machine, as Windows lists them.
#pragma once
#include "platform/folder_tree.h"

namespace platform::win32 {

class SystemFolderTree : public FolderTree {
 public:
  std::vector<std::string> Drives() override;
  std::vector<std::string> Subfolders(const std::string& folder) override;
  std::string CurrentFolder() override;
};

}  // namespace platform::win32
