/*
 * Builds the fixed layout of a small modal-style dialog: a two-way radio choice above one
 * full-width button, whose click handler is wired last and simply closes the form.
 */
#include "URota.h"

TFrmRota::TFrmRota()
    : ui::Form("TFrmRota", "FrmRota", "Rotacion", ui::BorderStyle::Dialog),
      RadioGroup1(this, "RadioGroup1",
                  {"No modificar el tamaño de la imagen", "Modificar para evitar el recorte de rotacion"}, 0),
      Button1(this, "Button1") {
  SetClientSize(251, 107);
  RadioGroup1.SetBounds({0, 0, 251, 81});
  RadioGroup1.SetCaption("Tras la rotacion:");
  RadioGroup1.SetTabOrder(0);
  Button1.SetBounds({0, 82, 251, 25});
  Button1.SetCaption("Aceptar");
  Button1.SetTabOrder(1);
  Button1.OnClick = [this] { Button1Click(); };
}
