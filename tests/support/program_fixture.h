// The whole program headless: the application object over a scripted backend, fake
// system services, and the ten windows made as the program entry makes them.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "fake_platform.h"
#include "scripted_backend.h"
#include "scripted_grabber.h"
#include "ui/application.h"

namespace testsupport {

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : app(std::make_unique<ui::Application>(backend)) {}
  // Makes the windows; returns false when the program halted on the way.
  bool Start();

  ScriptedBackend backend;
  FakePlatform platform;
  ScriptedGrabber grabber{platform.desktop};
  std::unique_ptr<ui::Application> app;
};

}  // namespace testsupport
