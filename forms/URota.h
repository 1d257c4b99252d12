// The rotation-options dialog ("Rotacion"): whether a turn by degrees keeps the picture's
// size. The turn reads it, though no command shows it and the result is the same either
// way.
#pragma once
#include "ui/button.h"
#include "ui/form.h"
#include "ui/radio_group.h"

class TFrmRota : public ui::Form {
 public:
  TFrmRota();
  ui::RadioGroup RadioGroup1;
  ui::Button Button1;

  void Button1Click() { Close(); }
};

inline TFrmRota* FrmRota = nullptr;
