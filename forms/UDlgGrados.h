// The angle of the editor's turn by degrees. Its contents come with that work; the window
// exists from start-up with its caption and frame.
#pragma once
#include "ui/form.h"

class TFrmGrados : public ui::Form {
 public:
  TFrmGrados();
};

inline TFrmGrados* FrmGrados = nullptr;
