// The pen width dialog of the editor's drawing tools. Its contents come with that work; the window
// exists from start-up with its caption and frame.
#pragma once
#include "ui/form.h"

class TFrmTamanio : public ui::Form {
 public:
  TFrmTamanio();
};

inline TFrmTamanio* FrmTamanio = nullptr;
