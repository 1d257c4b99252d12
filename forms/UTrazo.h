// The free-hand pen's width dialog ("Trazo del Lapiz"), shown at its designed place on
// the screen. For now it holds only its caption and frame; its controls are not built yet.
#pragma once
#include "ui/form.h"

class TFrmTrazo : public ui::Form {
 public:
  TFrmTrazo();
};

inline TFrmTrazo* FrmTrazo = nullptr;
