// The recording settings ("Configurar Grabacion"): the file's format, the frames taken a
// second and whether the pointer is drawn into them. The values live in the controls, at
// their design-time values when the program starts; a recording reads them when it
// starts. 60 frames a second are offered for the video only (a GIF's delays are counted
// in hundredths, and players slow down the shortest). Until the user chooses a rate, the
// rate is the format's own: 15 for the animations, 30 for the video; a rate chosen is
// kept, but for 60 leaving the video, which becomes 30.
#pragma once
#include "record/recorder.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/form.h"
#include "ui/radio_group.h"

class TFrmGrabacion : public ui::Form {
 public:
  TFrmGrabacion();
  ui::RadioGroup RgFormatoGrabacion;
  ui::RadioGroup RgCuadros;
  ui::CheckBox CBPuntero;
  ui::Button BtnAceptar;

  void BtnAceptarClick() { Close(); }
  void RgFormatoGrabacionClick();

  record::Format Formato() const;
  // The extension of the format chosen, with its dot, as the file gets it.
  const char* Extension() const;
  int CuadrosPorSegundo() const;
  bool Puntero() const { return CBPuntero.Checked(); }

 private:
  void Cuadros(int item);  // a rate set by the dialog, not chosen by the user

  bool cuadrosElegidos_ = false, ajustando_ = false;
};

inline TFrmGrabacion* FrmGrabacion = nullptr;
