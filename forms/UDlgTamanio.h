// The frame-width dialog of the editor's "Encuadrar" ("Tamaño"): the width in pixels of
// the lines drawn along the picture's edges. It keeps what was typed for the next frame.
#pragma once
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

class TFrmTamanio : public ui::Form {
 public:
  TFrmTamanio();
  ui::Label Label1;
  ui::Edit EdtTamanio;
  ui::Button BtnAceptar;

  void BtnAceptarClick() { Close(); }
  void EdtTamanioKeyPress(char& key);
};

inline TFrmTamanio* FrmTamanio = nullptr;
