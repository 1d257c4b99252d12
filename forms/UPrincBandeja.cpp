// The main window in the notification area: minimising hides it behind an icon, whose
// left button brings it back and whose right button opens the popup menu. Every way out
// of the program takes the icon away.
#include "UPrinc.h"
#include "ui/application.h"

namespace {

constexpr int kBotonIzquierdoSuelto = 0x202;  // WM_LBUTTONUP
constexpr int kBotonDerechoSuelto = 0x205;    // WM_RBUTTONUP

}  // namespace

bool TFrmPrinc::WMSysCommandMinimizar() {
  // Without an icon a hidden window could not be reached again: it is minimised as usual.
  if (!services_.notificationIcon.Add(ui::Application::Instance().Title())) return false;
  Hide();
  return true;
}

void TFrmPrinc::WMIconoBandeja(int mouseMessage) {
  if (mouseMessage == kBotonDerechoSuelto) {
    // The window is hidden: the backend opens the menu over a window of ours that takes
    // the keyboard, so the menu answers the keys and closes when the user clicks elsewhere.
    MnuSecundario.PopupAtPointer();
  } else if (mouseMessage == kBotonIzquierdoSuelto) {
    RestaurarVentana();
  }
}

void TFrmPrinc::RestaurarVentana() {
  Show();
  BringToFront();
  QuitarIcono();
}

void TFrmPrinc::Restaurar1Click() { RestaurarVentana(); }

// The tray's "Cerrar" ends the program as "Salir" does.
void TFrmPrinc::Cerrar1Click() { Salir1Click(); }

void TFrmPrinc::FormClose() { QuitarIcono(); }
