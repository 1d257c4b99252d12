// The rotation-options dialog ("Rotacion"): a choice of whether a turn by degrees keeps
// the picture's size. It stands as designed: no command shows it and no turn reads it.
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
