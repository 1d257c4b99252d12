#include "UTrazo.h"

TFrmTrazo::TFrmTrazo() : ui::Form("TFrmTrazo", "FrmTrazo", "Trazo del Lapiz", ui::BorderStyle::Dialog) {
  SetClientSize(165, 78);
  CentreOnFirstShow = false;
  SetBounds({193, 108, Width(), Height()});
}
