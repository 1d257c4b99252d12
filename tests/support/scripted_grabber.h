// Grabs for tests: the pictures the test sets, counted.
#pragma once
#include "capture/grabber.h"
#include "imaging/picture.h"

namespace testsupport {

class ScriptedGrabber : public capture::Grabber {
 public:
  imaging::Picture screen;
  imaging::Picture object;
  int screenGrabs = 0;
  int objectGrabs = 0;
  imaging::Picture CopiarPantalla() override {
    ++screenGrabs;
    return screen;
  }
  imaging::Picture CopiarObjeto() override {
    ++objectGrabs;
    return object;
  }
};

}  // namespace testsupport
