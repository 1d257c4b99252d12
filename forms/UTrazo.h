// The free-hand pen's width, shown at its designed place on the screen. Its contents come with that work; the window
// exists from start-up with its caption and frame.
#pragma once
#include "ui/form.h"

class TFrmTrazo : public ui::Form {
 public:
  TFrmTrazo();
};

inline TFrmTrazo* FrmTrazo = nullptr;
