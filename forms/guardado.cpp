/*
 * Writes pictures to files and tells the user how it went. The quick save and Save As both go
 * through GuardarEn, where the name can overrule the chosen format; GuardarComoFormato skips that
 * step. All of them end in Guardar, which turns a standard exception into the error message and
 * false, so callers need only look at the result.
 */
#include "guardado.h"

#include <exception>

#include "formatos.h"
#include "imaging/imaging_error.h"
#include "ui/application.h"

namespace {

constexpr char kFinalizado[] = "Proceso Finalizado.";
constexpr char kErrorGuardar[] =
    "A ocurrido un error al intentar guasrdar\rRevise la direccion en la que intenta guardar la imgen";
constexpr char kCampoVacio[] = "El campo de la direccion esta vacio.";

void Aviso(const char* text) { ui::Application::Instance().ShowMessage(text); }

bool Guardar(const std::string& path, const imaging::Picture& picture, bool confirmar, const FormatoImagen& formato) {
  try {
    // A picture with no pixels would replace the user's file with an empty one.
    if (picture.Empty()) throw imaging::ImagingError(imaging::kInvalidPixelFormat);
    formato.escribir(path, picture);
    if (confirmar) Aviso(kFinalizado);
    return true;
  } catch (const std::exception&) {
    // Shown whatever `confirmar` says: a silent save is silent only when it succeeds.
    Aviso(kErrorGuardar);
    return false;
  }
}

}  // namespace

void AvisarErrorAlGuardar() { Aviso(kErrorGuardar); }

// With JPEG chosen, "foto.png" is written as PNG and "foto" as JPEG; the path itself is used as
// given.
bool GuardarEn(const std::string& path, const imaging::Picture& picture, int formato, bool confirmar) {
  return Guardar(path, picture, confirmar, FormatoParaArchivo(path, formato));
}

bool GuardarComoFormato(const std::string& path, const imaging::Picture& picture, int formato, bool confirmar) {
  return Guardar(path, picture, confirmar, FormatoDe(formato));
}

bool GuardadoRapido(const std::string& path, const imaging::Picture& picture, int formato) {
  if (path.empty()) {
    Aviso(kCampoVacio);
    return false;
  }
  return GuardarEn(path, picture, formato, true);
}

bool ElegirArchivoGuardar(const ComoGuardar& como) {
  const FormatoImagen& formato = FormatoDe(como.formato);
  // Set at each call, so a name left from the last save isn't proposed again.
  como.dialogo.FileName = "Captura";
  como.dialogo.DefaultExt = formato.ExtensionPorOmision();
  como.dialogo.Filter = formato.filtro;
  // The chosen path stays in the caller's dialog, where GuardarComo reads it.
  return como.dialogo.Execute();
}

// False both for a cancelled dialog and for a failed write; only the second has shown an error.
bool GuardarComo(const ComoGuardar& como, const imaging::Picture& picture) {
  // The picture as it is once the user has chosen.
  return ElegirArchivoGuardar(como) && GuardarEn(como.dialogo.FileName, picture, como.formato, true);
}
