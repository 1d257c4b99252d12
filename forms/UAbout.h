// The About dialog: the product's name, version, maker, build date and the systems it
// was tested on, under a picture band. It only informs; it is closed from its title bar.
#pragma once
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/panel.h"

class TFrmAbout : public ui::Form {
 public:
  TFrmAbout();
  ui::Image Img;
  ui::Panel Panel1;
  ui::Image Image1;
  ui::Label Label1;
  ui::Label Label2;
  ui::Label Label3;
  ui::Label Label4;
  ui::Label Label5;
  ui::Label Label6;
  ui::Label Label7;
  ui::Label Label8;
  ui::Label Label9;
  ui::Label Label10;
  ui::Label Label11;
  ui::Label Label12;
  ui::Label Label13;
};

inline TFrmAbout* FrmAbout = nullptr;
