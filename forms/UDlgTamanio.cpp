#include "UDlgTamanio.h"

#include "numeric_key_filter.h"

TFrmTamanio::TFrmTamanio()
    : ui::Form("TFrmTamanio", "FrmTamanio", "Tamaño", ui::BorderStyle::Dialog),
      Label1(this, "Label1"),
      EdtTamanio(this, "EdtTamanio"),
      BtnAceptar(this, "BtnAceptar") {
  // Eight units wider than designed, with the field and the button kept in the middle:
  // the question's colon otherwise touches the window's edge.
  SetClientSize(189, 85);
  Label1.SetBounds({8, 8, 169, 13});
  Label1.SetCaption("Ingrese el grosor en pixels deseado:");
  EdtTamanio.SetBounds({31, 27, 121, 21});
  EdtTamanio.SetText("4");
  EdtTamanio.SetTabOrder(0);
  BtnAceptar.SetBounds({55, 56, 75, 25});
  BtnAceptar.SetCaption("Aceptar");
  BtnAceptar.SetTabOrder(1);
  BtnAceptar.OnClick = [this] { BtnAceptarClick(); };
  DefaultButton = &BtnAceptar;
  CloseOnEscape = true;
  EdtTamanio.OnKeyPress = [this](char& key) { EdtTamanioKeyPress(key); };
}

void TFrmTamanio::EdtTamanioKeyPress(char& key) { FiltroTeclaNumerica(key, false); }
