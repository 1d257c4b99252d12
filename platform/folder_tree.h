// The drives and folders of the machine, for picking a folder.
#pragma once
#include <string>
#include <vector>

namespace platform {

class FolderTree {
 public:
  virtual ~FolderTree() = default;
  // The roots of the drives, each ending with its separator ("C:\").
  virtual std::vector<std::string> Drives() = 0;
  // The names of the folders inside a folder, sorted as the user reads them; none when
  // it cannot be read.
  virtual std::vector<std::string> Subfolders(const std::string& folder) = 0;
  // The program's current folder.
  virtual std::string CurrentFolder() = 0;
};

}  // namespace platform
