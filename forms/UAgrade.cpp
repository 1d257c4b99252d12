/*
 * Builds the thanks dialog in its constructor: a picture band aligned to the top and a memo that
 * takes the rest of the client area. The text is a constant, loaded once when the form is made.
 */
#include "UAgrade.h"

#include "artwork.h"

namespace {

// Paragraphs separated by blank lines; the field wraps them at its width.
constexpr char kThanks[] =
    "Gracias a las comunidades de desarrolladores de www.programadores.example y "
    "www.foro-desarrollo.example por su apoyo, sus ideas y su ayuda con el código de captura "
    "de pantalla.\r\n"
    "\r\n"
    "Gracias a los compañeros de trabajo que propusieron mejoras y encontraron errores.\r\n"
    "\r\n"
    "Gracias a los usuarios de internet que probaron las primeras versiones y contaron "
    "cómo les fue.\r\n"
    "\r\n"
    "Gracias a www.codigo-libre.example, de donde proviene parte del código que usa este "
    "programa.";

}  // namespace

TFrmAgrade::TFrmAgrade()
    : ui::Form("TFrmAgrade", "FrmAgrade", "Agradecimientos", ui::BorderStyle::Dialog),
      Image1(this, "Image1"),
      Memo1(this, "Memo1") {
  SetClientSize(375, 345);
  Image1.Picture().AssignBitmap(AgradeBand());
  // Gives the image a way to get the band at another width and height, beside the fixed picture
  // assigned above.
  Image1.SetArtwork([](int w, int h) { return AgradeBand(w, h); });
  Image1.SetBounds({0, 0, 376, 94});
  Image1.SetAutoSize(true);
  Image1.SetAlign(ui::Align::Top);
  Memo1.SetAlign(ui::Align::Client);
  // Set only here, so showing the dialog again does not bring the original text back over what was
  // typed.
  Memo1.SetText(kThanks);
}
