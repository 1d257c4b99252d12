// The free-hand pen's width dialog ("Trazo del Lapiz"), shown at its designed place on
// the screen rather than centred. It keeps what was typed for the next time.
#pragma once
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

class TFrmTrazo : public ui::Form {
 public:
  TFrmTrazo();
  ui::Edit Edit1;
  ui::Label Label1;
  ui::Button Button1;

  // Sets the editor's pen width (or its marks', while a mark tool is chosen); a text that
  // is no integer leaves the pen and the dialog as they were.
  void Button1Click();
  void Edit1KeyPress(char& key);
  // The editor's way to the dialog while a mark tool is chosen: shown with the marks'
  // width, and the pen's given back to the box after.
  void MostrarConAncho(int ancho);
};

inline TFrmTrazo* FrmTrazo = nullptr;
