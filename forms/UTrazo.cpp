/*
 * The dialog's one text box serves two widths, the pen's and the marks'; Button1Click passes its
 * number to the editor, which decides which of them to set.
 */
#include "UTrazo.h"

#include "USel.h"
#include "numeric_key_filter.h"
#include "ui/str_to_int.h"

TFrmTrazo::TFrmTrazo()
    : ui::Form("TFrmTrazo", "FrmTrazo", "Trazo del Lapiz", ui::BorderStyle::Dialog),
      Edit1(this, "Edit1"),
      Label1(this, "Label1"),
      Button1(this, "Button1") {
  SetClientSize(165, 78);
  CentreOnFirstShow = false;
  SetBounds({193, 108, Width(), Height()});
  Label1.SetBounds({41, 0, 79, 13});
  Label1.SetCaption("Grosor en Pixels:");
  Edit1.SetBounds({40, 16, 81, 21});
  Edit1.SetText("1");
  Edit1.SetTabOrder(0);
  Button1.SetBounds({18, 48, 129, 25});
  Button1.SetCaption("Aplicar");
  Button1.SetTabOrder(1);
  Button1.OnClick = [this] { Button1Click(); };
  DefaultButton = &Button1;
  CloseOnEscape = true;
  Edit1.OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
}

void TFrmTrazo::Button1Click() {
  // Converted before anything is applied, so a failed conversion reaches neither the editor nor
  // Close.
  const int ancho = ui::StrToInt(Edit1.Text());
  FrmSel->AplicarGrosor(ancho);
  Close();
}

void TFrmTrazo::MostrarConAncho(int ancho) {
  // With "3" typed for the pen and marks 8 wide, the box shows 8, then 3 again.
  const std::string delLapiz = Edit1.Text();
  Edit1.SetText(std::to_string(ancho));
  ShowModal();
  Edit1.SetText(delLapiz);
}

void TFrmTrazo::Edit1KeyPress(char& key) { FiltroTeclaNumerica(key, false); }
