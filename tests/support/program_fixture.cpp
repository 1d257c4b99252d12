/*
 * Makes the windows over the fakes; Halted becomes false, other exceptions pass through.
 */
#include "program_fixture.h"

#include "forms/create_windows.h"

namespace testsupport {

bool ProgramTest::Start() {
  try {
    CrearVentanas(*app, platform.services, grabber);
  } catch (const Halted&) {
    return false;
  }
  return true;
}

}  // namespace testsupport
