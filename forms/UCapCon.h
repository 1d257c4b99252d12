// The capture-sequence settings ("Configurar Captura Secuencial"): the folder, how the
// sequence ends (by hand, after a time, after a number of images), the interval and the
// stem of the file names. The values live in the controls; the sequence reads them there
// whenever it needs one. "Aplicar" checks them and makes sequences available.
#pragma once
#include <string>

#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/radio_group.h"

class TFrmCapCon : public ui::Form {
 public:
  TFrmCapCon();
  ui::Label Label1;
  ui::Edit EdtCarpeta;
  ui::Panel Panel5;
  ui::Label Label2;
  ui::RadioGroup RGTipo;
  ui::Panel Panel2;
  ui::Label LblEsp;
  ui::Label Label7;
  ui::Label Label8;
  ui::Label Label9;
  ui::Edit EdtHH;
  ui::Label Label5;
  ui::Edit EdtMM;
  ui::Label Label6;
  ui::Edit EdtSS;
  ui::Panel Panel3;
  ui::Label Label10;
  ui::Edit EdtImg;
  ui::Panel Panel4;
  ui::Label Label3;
  ui::Edit EdtTiempo;
  ui::Label Label4;
  ui::Panel Panel6;
  ui::Label Label11;
  ui::Edit EdtNombre;
  ui::Label Label12;
  ui::Panel Panel1;
  ui::BitButton BitBtn1;
  ui::BitButton BitBtn2;
  ui::MainMenu MainMenu1;
  ui::MenuItem BuscarCarpeta1;
  ui::MenuItem Ayuda1;

  void RGTipoClick();
  void BitBtn1Click();
  void BitBtn2Click() { Close(); }
  void BuscarCarpeta1Click();

  // The interval and the count as a sequence can use them: an empty text when they can,
  // else the message that says why not.
  std::string ProblemaIntervalo() const;
  std::string ProblemaCantidad() const;
  bool IntervaloEsEntero() const;

 private:
  void PlaceControls();
  void PlaceTimeAndCount();
  void ConnectHandlers();
};

inline TFrmCapCon* FrmCapCon = nullptr;
