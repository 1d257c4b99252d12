#include "UCar.h"

TFrmCarpeta::TFrmCarpeta() : ui::Form("TFrmCarpeta", "FrmCarpeta", "Buscar Carpeta", ui::BorderStyle::SingleCloseOnly) {
  SetClientSize(157, 257);
}
