/*
 * Fills the About dialog with fixed content, all in the constructor: a picture band at the top
 * and, below it, a panel with a badge, captions on the left and their values on the right. Nothing
 * is computed or read at run time, so a new version or tested system means editing the literals
 * here.
 */
#include "UAbout.h"

#include "artwork.h"

namespace {
// Colours are written blue, green, red from the high byte down: 0xD9A320 is blue 0xD9 (217), green
// 0xA3 (163), red 0x20 (32).
constexpr int kWindowColour = 0xFFFBF0;  // red 240, green 251, blue 255
constexpr int kPanelColour = 0xD9A320;   // red 32, green 163, blue 217
}  // namespace

// The badge and the labels take Panel1 as their parent, so the class must go on declaring Panel1
// before them: members are built in declaration order, not in the order of this list.
TFrmAbout::TFrmAbout()
    : ui::Form("TFrmAbout", "FrmAbout", "About Kelvora", ui::BorderStyle::Dialog),
      Img(this, "Img"),
      Panel1(this, "Panel1"),
      Image1(&Panel1, "Image1"),
      Label1(&Panel1, "Label1"),
      Label2(&Panel1, "Label2"),
      Label3(&Panel1, "Label3"),
      Label4(&Panel1, "Label4"),
      Label5(&Panel1, "Label5"),
      Label6(&Panel1, "Label6"),
      Label7(&Panel1, "Label7"),
      Label8(&Panel1, "Label8"),
      Label9(&Panel1, "Label9"),
      Label10(&Panel1, "Label10"),
      Label11(&Panel1, "Label11"),
      Label12(&Panel1, "Label12"),
      Label13(&Panel1, "Label13") {
  SetClientSize(378, 320);
  SetColour(kWindowColour);
  Img.SetBounds({0, 0, 378, 70});
  Img.SetAlign(ui::Align::Top);
  Img.Picture().AssignBitmap(AboutBand());
  // The callback draws the band for whatever width and height it is given, where the line above
  // supplies one ready picture.
  Img.SetArtwork([](int w, int h) { return AboutBand(w, h); });
  Panel1.SetColour(kPanelColour);
  Panel1.SetAlign(ui::Align::Client);
  Image1.Picture().AssignBitmap(AboutBadge());
  Image1.SetArtwork([](int w, int h) { return AboutBadge(w, h); });
  Image1.SetTransparent(true);
  Image1.SetBounds({175, -3, 82, 24});
  Image1.SetAutoSize(true);
  Label1.SetBounds({8, 8, 128, 13});
  Label1.SetCaption("Version                            :");
  // Values start at 136, where the 128-unit captions that begin at 8 end.
  Label4.SetBounds({136, 8, 230, 13});
  Label4.SetCaption("2.1.0");
  Label9.SetBounds({8, 24, 128, 13});
  Label9.SetCaption("Empresa                          :");
  Label10.SetBounds({136, 24, 230, 13});
  Label10.SetCaption("Dunmirt");
  Label2.SetBounds({8, 40, 128, 13});
  Label2.SetCaption("Fecha ultima compilacion:");
  Label5.SetBounds({136, 40, 230, 13});
  Label5.SetCaption("29/01/07   dd/mm/aa  07:19 GMT -3");
  Label3.SetBounds({8, 68, 128, 13});
  Label3.SetCaption("Fue testeado en              :");
  Label12.SetBounds({136, 68, 230, 13});
  Label12.SetCaption("Microsoft Windows ME");
  Label6.SetBounds({136, 84, 230, 13});
  Label6.SetCaption("Microsoft Windows 2000");
  Label8.SetBounds({136, 100, 230, 13});
  Label8.SetCaption("Microsoft Windows XP SP2");
  Label7.SetBounds({136, 116, 230, 13});
  Label7.SetCaption("Microsoft Windows 2003");
  Label13.SetBounds({136, 132, 230, 13});
  Label13.SetCaption("GNU/Linux Ubuntu 6 + WINE");
  // The names' colons stand in one column before the values, as designed at 96 DPI,
  // whatever the widths of the font's spaces at the display's scaling.
  for (ui::Label* nombre : {&Label1, &Label9, &Label2, &Label3}) nombre->SetColonAtRight(true);
  Label11.SetBounds({104, 176, 260, 40});
  Label11.SetCaption(
      "http://www.kelvora.example\n"
      "Informe errores y envíe sugerencias a\n"
      "soporte@kelvora.example (asunto: Kelvora)");
}
