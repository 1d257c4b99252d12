// The folder browser of the sequence settings ("Buscar Carpeta"). For now it holds only
// its caption and frame; its controls are not built yet.
#pragma once
#include "ui/form.h"

class TFrmCarpeta : public ui::Form {
 public:
  TFrmCarpeta();
};

inline TFrmCarpeta* FrmCarpeta = nullptr;
