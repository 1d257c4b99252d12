/*
 * Gives each test real folders named after its suite and test, made before the program starts and
 * removed with the fixture.
 */
#include "folder_fixture.h"

namespace testsupport {

namespace fs = std::filesystem;

ProgramWithFoldersTest::ProgramWithFoldersTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root = fs::temp_directory_path() / ("kelvora-" + std::string(info->test_suite_name()) + "-" + info->name());
  // A run that was cut short may have left files under this name.
  fs::remove_all(root);
  temp = root / "temp";
  documents = root / "Mis documentos";
  fs::create_directories(temp);
  fs::create_directories(documents);
  platform.folders.temp = temp.string() + "/";
  platform.folders.documents = documents.string();
}

ProgramWithFoldersTest::~ProgramWithFoldersTest() {
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace testsupport
