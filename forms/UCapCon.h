// The capture-sequence settings. Its contents come with that work; the window
// exists from start-up with its caption and frame.
#pragma once
#include "ui/form.h"

class TFrmCapCon : public ui::Form {
 public:
  TFrmCapCon();
};

inline TFrmCapCon* FrmCapCon = nullptr;
