// The frame-width dialog of the editor's "Encuadrar" ("Tamaño"). For now it holds only
// its caption and frame; its controls are not built yet.
#pragma once
#include "ui/form.h"

class TFrmTamanio : public ui::Form {
 public:
  TFrmTamanio();
};

inline TFrmTamanio* FrmTamanio = nullptr;
