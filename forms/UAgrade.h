// The acknowledgements dialog: a picture band over an editable text of thanks. What the
// user types there stays until the program ends.
#pragma once
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/image.h"

class TFrmAgrade : public ui::Form {
 public:
  TFrmAgrade();
  ui::Image Image1;
  ui::Memo Memo1;
};

inline TFrmAgrade* FrmAgrade = nullptr;
