// The main window in the notification area: minimising hides it behind an icon, whose
// left button brings it back and whose right button opens the popup menu. Every way out
// of the program takes the icon away.
#include "UPrinc.h"
#include "ui/application.h"

bool TFrmPrinc::WMSysCommandMinimizar() {
  // Without an icon a hidden window could not be reached again: it is minimised as usual.
  if (!services_.notificationIcon.Add(ui::Application::Instance().Title())) return false;
  Hide();
  return true;
}

void TFrmPrinc::WMIconoBandeja(ui::IconEvent raton) {
  // Only a button's release does anything: a press, a double-click or a move does not.
  if (raton.action != ui::IconEvent::Action::Release) return;
  if (Grabando()) {
    DetenerGrabacion();  // a click on the icon is the way to stop a recording
    return;
  }
  if (esperando_) {
    services_.sleeper.Cancel();  // a capture waits: a click on the icon is the way out of it
    return;
  }
  if (raton.button == ui::MouseButton::Right) {
    // The window is hidden: the backend opens the menu over a window of ours that takes
    // the keyboard, so the menu answers the keys and closes when the user clicks elsewhere.
    MnuSecundario.PopupAtPointer();
  } else if (raton.button == ui::MouseButton::Left) {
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

void TFrmPrinc::FormClose() { DevolverIconoYTecla(); }
