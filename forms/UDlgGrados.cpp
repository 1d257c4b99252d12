#include "UDlgGrados.h"

#include "numeric_key_filter.h"

TFrmGrados::TFrmGrados()
    : ui::Form("TFrmGrados", "FrmGrados", "Grados", ui::BorderStyle::Dialog),
      Label1(this, "Label1"),
      EdtGrados(this, "EdtGrados"),
      BtnAceptar(this, "BtnAceptar") {
  SetClientSize(181, 85);
  // Two lines that end two units above the field at every scaling (at 150 % they met it).
  Label1.SetBounds({24, 4, 122, 26});
  Label1.SetCaption("Ingrese grados deseados.\r\n      Ej: -15, 12, -5. 10");
  EdtGrados.SetBounds({24, 32, 121, 21});
  EdtGrados.SetText("35");
  EdtGrados.SetTabOrder(0);
  BtnAceptar.SetBounds({48, 56, 75, 25});
  BtnAceptar.SetCaption("Aceptar");
  BtnAceptar.SetTabOrder(1);
  BtnAceptar.OnClick = [this] { BtnAceptarClick(); };
  DefaultButton = &BtnAceptar;
  CloseOnEscape = true;
  EdtGrados.OnKeyPress = [this](char& key) { EdtGradosKeyPress(key); };
}

// The key goes on by reference, so a change made by the filter reaches the field's caller.
void TFrmGrados::EdtGradosKeyPress(char& key) { FiltroTeclaNumerica(key, true); }
