// The folder browser of the sequence settings. Its contents come with that work; the window
// exists from start-up with its caption and frame.
#pragma once
#include "ui/form.h"

class TFrmCarpeta : public ui::Form {
 public:
  TFrmCarpeta();
};

inline TFrmCarpeta* FrmCarpeta = nullptr;
