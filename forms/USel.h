// The selection editor. Its tools come with the editor's own work; here the window
// exists with its quick-save field, which takes the main window's path when made.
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
