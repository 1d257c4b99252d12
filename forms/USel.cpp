#include "USel.h"

#include "UPrinc.h"

TFrmSel::TFrmSel()
    : ui::Form("TFrmSel", "FrmSel", "Edicion de seleccion", ui::BorderStyle::Single),
      PnlHerramientas(this, "PnlHerramientas"),
      EdtGuardar(&PnlHerramientas, "EdtGuardar") {
  SetClientSize(524, 329);
  PnlHerramientas.SetLowered(true);
  PnlHerramientas.SetBorderWidth(4);
  PnlHerramientas.SetBounds({339, 0, 185, 329});
  EdtGuardar.SetBounds({12, 272, 161, 21});
  EdtGuardar.SetTabOrder(0);
  OnCreate = [this] { FormCreate(); };
}

void TFrmSel::FormCreate() { EdtGuardar.SetText(FrmPrinc->EdtGuardar.Text()); }
