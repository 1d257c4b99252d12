// The rotation-options dialog ("Rotacion") whose choice the turn by degrees reads; no
// command shows it. For now it holds only its caption and frame.
#pragma once
#include "ui/form.h"

class TFrmRota : public ui::Form {
 public:
  TFrmRota();
};

inline TFrmRota* FrmRota = nullptr;
