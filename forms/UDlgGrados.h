// The angle dialog of the editor's turn by degrees ("Grados"): the angle in whole degrees,
// a minus sign for a turn clockwise on the screen. It keeps what was typed for the next
// turn.
#pragma once
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

class TFrmGrados : public ui::Form {
 public:
  TFrmGrados();
  ui::Label Label1;
  ui::Edit EdtGrados;
  ui::Button BtnAceptar;

  void BtnAceptarClick() { Close(); }
  void EdtGradosKeyPress(char& key);
};

inline TFrmGrados* FrmGrados = nullptr;
