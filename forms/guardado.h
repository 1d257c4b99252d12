// The savers of both windows: the quick save, Save As and the sequence's silent saves,
// each given the picture, the format chosen in the main window's selector and, for Save
// As, its save dialog. The name decides the format where it ends in one of ours. A
// failure of any kind ends in one fixed message.
#pragma once
#include <string>

#include "imaging/picture.h"
#include "ui/dialogs.h"

// How both windows save: the main window's format item and its save dialog.
struct ComoGuardar {
  int formato;
  ui::SavePictureDialog& dialogo;
};

// False when the file could not be written (its message shown); "Proceso Finalizado."
// after a write when `confirmar`.
bool GuardarEn(const std::string& path, const imaging::Picture& picture, int formato, bool confirmar);
// In exactly that format, whatever the name.
bool GuardarComoFormato(const std::string& path, const imaging::Picture& picture, int formato, bool confirmar);
// The one message of a file that could not be written, as the savers give it.
void AvisarErrorAlGuardar();
// An empty path is refused with its message.
bool GuardadoRapido(const std::string& path, const imaging::Picture& picture, int formato);
// The dialog proposes "Captura" in the chosen format; cancelled, nothing is written.
bool ElegirArchivoGuardar(const ComoGuardar& como);
bool GuardarComo(const ComoGuardar& como, const imaging::Picture& picture);
