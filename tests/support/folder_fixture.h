// The program headless with real temporary and documents folders of its own, removed
// after the test.
#pragma once
#include <filesystem>
#include <string>

#include "program_fixture.h"

namespace testsupport {

class ProgramWithFoldersTest : public ProgramTest {
 protected:
  ProgramWithFoldersTest();
  ~ProgramWithFoldersTest() override;
  std::string InTemp(const std::string& name) const { return (temp / name).string(); }
  std::string InDocuments(const std::string& name) const { return (documents / name).string(); }

  std::filesystem::path root, temp, documents;
};

}  // namespace testsupport
