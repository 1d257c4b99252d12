// The capture-sequence settings window ("Configurar Captura Secuencial"). For now it
// holds only its caption and frame; its controls are not built yet.
#pragma once
#include "ui/form.h"

class TFrmCapCon : public ui::Form {
 public:
  TFrmCapCon();
};

inline TFrmCapCon* FrmCapCon = nullptr;
