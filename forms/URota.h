// The direction of the editor's quarter turn. Its contents come with that work; the window
// exists from start-up with its caption and frame.
#pragma once
#include "ui/form.h"

class TFrmRota : public ui::Form {
 public:
  TFrmRota();
};

inline TFrmRota* FrmRota = nullptr;
