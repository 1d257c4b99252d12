#include "UDlgGrados.h"

TFrmGrados::TFrmGrados() : ui::Form("TFrmGrados", "FrmGrados", "Grados", ui::BorderStyle::Dialog) {
  SetClientSize(181, 85);
}
