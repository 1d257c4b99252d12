#include "UDlgTamanio.h"

TFrmTamanio::TFrmTamanio() : ui::Form("TFrmTamanio", "FrmTamanio", "Tamaño", ui::BorderStyle::Dialog) {
  SetClientSize(181, 85);
}
