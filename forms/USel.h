// The selection editor ("Edicion de seleccion"). For now it holds its tool panel and its
// quick-save field, which takes the main window's path when made; no tool is built yet.
#pragma once
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/panel.h"

class TFrmSel : public ui::Form {
 public:
  TFrmSel();
  ui::Panel PnlHerramientas;
  ui::Edit EdtGuardar;
  void FormCreate();
};

inline TFrmSel* FrmSel = nullptr;
