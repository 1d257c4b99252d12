#include "URota.h"

TFrmRota::TFrmRota() : ui::Form("TFrmRota", "FrmRota", "Rotacion", ui::BorderStyle::Dialog) {
  SetClientSize(251, 107);
}
