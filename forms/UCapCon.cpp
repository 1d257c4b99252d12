#include "UCapCon.h"

TFrmCapCon::TFrmCapCon() : ui::Form("TFrmCapCon", "FrmCapCon", "Configurar Captura Secuencial", ui::BorderStyle::SingleCloseOnly) {
  SetClientSize(305, 377);
}
