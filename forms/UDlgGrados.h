// The angle dialog of the editor's turn by degrees ("Grados"). For now it holds only
// its caption and frame; its controls are not built yet.
#pragma once
#include "ui/form.h"

class TFrmGrados : public ui::Form {
 public:
  TFrmGrados();
};

inline TFrmGrados* FrmGrados = nullptr;
