#include "UCapCon.h"

#include <algorithm>
#include <initializer_list>

#include "UCar.h"
#include "UPrinc.h"
#include "numeric_key_filter.h"
#include "tool_glyphs.h"
#include "ui/application.h"
#include "ui/str_to_int.h"
#include "platform/folders.h"

namespace {

// Client width, shared by everything that spans the window: the separators, the centred heading
// and the button panel.
constexpr int kAncho = 305;

// The buttons' pictures, drawn at any size on the left-out colour: a green tick for
// "Aplicar", a red cross for "Cancelar".
imaging::Picture Marca(int side, bool aplicar) {
  // The whole square is first filled with kGlyphClear, so that only the strokes drawn afterwards
  // differ from the left-out colour.
  imaging::Picture p(side, side, imaging::Layout24());
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) p.SetPixel(x, y, kGlyphClear);
  // A seventh of the side, but at least 2 so that small glyphs stay visible: side 25 gives 3, side
  // 10 would give 1 and gets 2.
  p.SetPenWidth(std::max(2, side / 7));
  p.SetPenColour(aplicar ? imaging::MakeColour(0, 140, 0) : imaging::MakeColour(200, 0, 0));
  // Maps a 16-by-16 design grid to the real side, rounding down; multiplying before dividing keeps
  // the precision. With side 25, at(3) is 75 / 16 = 4 and at(13) is 325 / 16 = 20.
  const auto at = [side](int sixteenths) { return sixteenths * side / 16; };
  if (aplicar) {
    p.MoveTo(at(3), at(8));
    p.LineTo(at(6), at(12));
    p.LineTo(at(13), at(4));
  } else {
    p.MoveTo(at(4), at(4));
    p.LineTo(at(12), at(12));
    p.MoveTo(at(12), at(4));
    p.LineTo(at(4), at(12));
  }
  return p;
}

}  // namespace

TFrmCapCon::TFrmCapCon()
    : ui::Form("TFrmCapCon", "FrmCapCon", "Configurar Captura Secuencial", ui::BorderStyle::SingleCloseOnly),
      Label1(this, "Label1"),
      EdtCarpeta(this, "EdtCarpeta"),
      Panel5(this, "Panel5"),
      Label2(this, "Label2"),
      RGTipo(this, "RGTipo", {"Indeterminado, Manualmente", "X Cantidad de Tiempo", "X Cantidad de Imagenes"}, 0),
      Panel2(this, "Panel2"),
      LblEsp(this, "LblEsp"),
      Label7(this, "Label7"),
      Label8(this, "Label8"),
      Label9(this, "Label9"),
      EdtHH(this, "EdtHH"),
      Label5(this, "Label5"),
      EdtMM(this, "EdtMM"),
      Label6(this, "Label6"),
      EdtSS(this, "EdtSS"),
      Panel3(this, "Panel3"),
      Label10(this, "Label10"),
      EdtImg(this, "EdtImg"),
      Panel4(this, "Panel4"),
      Label3(this, "Label3"),
      EdtTiempo(this, "EdtTiempo"),
      Label4(this, "Label4"),
      Panel6(this, "Panel6"),
      Label11(this, "Label11"),
      EdtNombre(this, "EdtNombre"),
      Label12(this, "Label12"),
      Panel1(this, "Panel1"),
      BitBtn1(&Panel1, "BitBtn1"),
      BitBtn2(&Panel1, "BitBtn2"),
      MainMenu1(*this, "MainMenu1"),
      BuscarCarpeta1("BuscarCarpeta1", "Buscar Carpeta"),
      Ayuda1("Ayuda1", "Ayuda") {
  // The items are declared after MainMenu1 and so do not exist yet when it is built; they can be
  // added only here in the body.
  MainMenu1.Add(BuscarCarpeta1);
  MainMenu1.Add(Ayuda1);
  SetMenu(&MainMenu1);
  // The height is the button panel's top plus its height, 336 + 41 = 377; change them together.
  SetClientSize(kAncho, 377);
  PlaceControls();
  PlaceTimeAndCount();
  // Connected last, so that no text or state set while placing the controls can reach a handler.
  ConnectHandlers();
}

void TFrmCapCon::PlaceControls() {
  Label1.SetBounds({8, 4, 0, 0});
  Label1.SetCaption("En que carpeta desea guardar las imagenes de las capturas?");
  EdtCarpeta.SetBounds({8, 20, 289, 21});
  EdtCarpeta.SetText("C:\\Temp\\");
  EdtCarpeta.SetEnabled(false);  // only the folder browser changes it
  Label2.SetBounds({8, 52, 0, 0});
  Label2.SetCaption("Como quiere que se finalize la secuencia de capturas?");
  RGTipo.SetBounds({8, 66, 289, 60});
  RGTipo.SetCaption("Formas de Finalizacion");
  Label3.SetBounds({8, 222, 0, 0});
  Label3.SetCaption("Intervalo de tiempo entre las capturas (En Segundos):");
  EdtTiempo.SetBounds({8, 236, 57, 21});
  EdtTiempo.SetText("2");
  Label4.SetBounds({68, 240, 0, 0});
  Label4.SetCaption(" (Ej: 1, 9, 0,1, 0,5)");
  Label11.SetBounds({8, 265, 0, 0});
  Label11.SetCaption("Nombre para las imagenes:");
  EdtNombre.SetBounds({8, 280, 145, 21});
  EdtNombre.SetText("CapturaN");
  Label12.SetBounds({168, 265, 0, 0});
  Label12.SetCaption("Quedaria:\r\nCapturaN1,\r\nCapturaN2, etc...");
  // The thin separators under the folder, the end mode, the time, the count and the
  // interval.
  const std::initializer_list<std::pair<ui::Panel*, int>> separators{
      {&Panel5, 46}, {&Panel2, 130}, {&Panel3, 187}, {&Panel4, 216}, {&Panel6, 261}};
  for (const auto& [panel, top] : separators) {
    // Each line is a panel 3 units high lying in the gap between two groups: the one at 187 falls
    // between the time fields, which end at 162 + 21 = 183, and the count field at 191.
    panel->SetBounds({0, top, kAncho, 3});
    panel->SetLowered(true);
  }
  Panel1.SetAlign(ui::Align::Bottom);
  Panel1.SetBounds({0, 336, kAncho, 41});
  Panel1.SetLowered(true);
  Panel1.SetBorderWidth(5);
  BitBtn1.SetBounds({138, 8, 75, 25});
  BitBtn1.SetCaption("Aplicar");
  BitBtn2.SetBounds({220, 8, 75, 25});
  BitBtn2.SetCaption("Cancelar");
  BitBtn1.Glyph = [](int side) { return Marca(side, true); };
  BitBtn2.Glyph = [](int side) { return Marca(side, false); };
}

void TFrmCapCon::PlaceTimeAndCount() {
  LblEsp.SetCentred(true);
  LblEsp.SetBounds({0, 134, kAncho, 13});
  LblEsp.SetCaption("Tiempo:");
  // One row for each time field with the heading above it; heading and field share the same left
  // edge. The references bind to the form's own controls, so the loop changes those and not
  // copies.
  const struct {
    ui::Label& heading;
    const char* caption;
    ui::Edit& field;
    const char* text;
    int left;
  } time[] = {{Label7, "Horas", EdtHH, "00", 104}, {Label8, "Min", EdtMM, "00", 140}, {Label9, "Seg", EdtSS, "10", 176}};
  for (const auto& t : time) {
    t.heading.SetBounds({t.left, 148, 0, 0});
    t.heading.SetCaption(t.caption);
    t.field.SetBounds({t.left, 162, 25, 21});
    t.field.SetText(t.text);
    t.field.SetMaxLength(2);
    // Disabled until the ending by time is chosen; RGTipoClick switches these fields and the count
    // afterwards.
    t.field.SetEnabled(false);
  }
  Label5.SetBounds({131, 165, 0, 0});
  Label5.SetCaption(":");
  Label6.SetBounds({167, 165, 0, 0});
  Label6.SetCaption(":");
  Label10.SetBounds({8, 195, 0, 0});
  Label10.SetCaption("Cantidad de Imagenes");
  EdtImg.SetBounds({140, 191, 61, 21});
  EdtImg.SetText("50");
  EdtImg.SetEnabled(false);
}

void TFrmCapCon::ConnectHandlers() {
  RGTipo.OnClick = [this] { RGTipoClick(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
  DefaultButton = &BitBtn1;
  CloseOnEscape = true;
  BuscarCarpeta1.OnClick = [this] { BuscarCarpeta1Click(); };
  for (ui::Edit* field : {&EdtHH, &EdtMM, &EdtSS, &EdtImg, &EdtTiempo})
    field->OnKeyPress = [](char& key) { FiltroTeclaNumerica(key, false); };
}

// The index follows the order of the captions given to RGTipo: 0 by hand, 1 by time, 2 by number
// of images. Reordering them means changing the numbers here. A disabled field keeps its text, and
// BitBtn1Click checks it all the same.
void TFrmCapCon::RGTipoClick() {
  const int tipo = RGTipo.ItemIndex();
  for (ui::Edit* field : {&EdtHH, &EdtMM, &EdtSS}) field->SetEnabled(tipo == 1);
  EdtImg.SetEnabled(tipo == 2);
}

// Goes from the most basic fault to the most specific and returns the first one found. The test
// for less than 1 must come before IntervaloValido, because the message after that one speaks only
// of the maximum: "0" has to be told it is too small.
std::string TFrmCapCon::ProblemaIntervalo() const {
  int segundos = 0;
  if (!ui::TryStrToInt(EdtTiempo.Text(), segundos)) return "El Intervalo\rDebe ser un numero entero de segundos";
  if (segundos < 1) return "El Intervalo\rNo puede ser menor a 1 segundo";
  if (!sequence::IntervaloValido(segundos))
    return "El Intervalo\rNo puede ser mas de " + std::to_string(sequence::kIntervaloMaximo) + " segundos";
  return {};
}

// Tells only whether the text reads as an integer, not whether the interval is usable: "0" gives
// true here, yet ProblemaIntervalo refuses it.
bool TFrmCapCon::IntervaloEsEntero() const {
  int segundos = 0;
  return ui::TryStrToInt(EdtTiempo.Text(), segundos);
}

// Has no maximum of its own; the upper bound is whatever TryStrToInt accepts into an int.
std::string TFrmCapCon::ProblemaCantidad() const {
  int cantidad = 0;
  if (!ui::TryStrToInt(EdtImg.Text(), cantidad)) return "La Cantidad de Imagenes\rDebe ser un numero entero";
  if (cantidad < 1) return "La Cantidad de Imagenes\rNo puede ser menor a 1";
  return {};
}

void TFrmCapCon::BitBtn1Click() {
  ui::Application& app = ui::Application::Instance();
  bool paso = true;
  const auto prueba = [&](bool falla, const std::string& mensaje) {
    if (!falla) return;
    app.ShowMessage(mensaje);
    paso = false;
  };
  const auto problema = [&](const std::string& mensaje) { prueba(!mensaje.empty(), mensaje); };
  prueba(EdtHH.Text().empty(), "El Espacio de Horas\rNo puede estar en blanco");
  prueba(EdtMM.Text().empty(), "El Espacio de Minutos\rNo puede estar en blanco");
  prueba(EdtSS.Text().empty(), "El Espacio de Segundos\rNo puede estar en blanco");
  prueba(EdtNombre.Text().empty(), "El Espacio de Nombre\rNo puede estar en blanco");
  prueba(EdtTiempo.Text().empty(), "El Espacio de Intervalo\rNo puede estar en blanco");
  prueba(EdtImg.Text().empty(), "El Espacio de Cantidad de Imagenes\rNo puede estar en blanco");
  // A text that is no integer stops the check here, with the conversion's message.
  prueba(ui::StrToInt(EdtMM.Text()) > 59, "Los Minutos\rNo pueden ser mas de 59");
  prueba(ui::StrToInt(EdtSS.Text()) > 59, "Los Segundos\rNo pueden ser mas de 59");
  // A sequence must be able to run and to end: the timer's range and at least one image.
  if (!EdtTiempo.Text().empty()) problema(ProblemaIntervalo());
  if (!EdtImg.Text().empty()) problema(ProblemaCantidad());
  if (!paso) return;
  FrmPrinc->PermitirSecuencia();
  Close();
}

void TFrmCapCon::BuscarCarpeta1Click() {
  // However the browser was closed, its current folder, with one separator added.
  FrmCarpeta->ShowModal();
  // "C:\Temp" is stored as "C:\Temp\", the same form as the starting text. The field being
  // disabled keeps the user from typing in it, not the program from setting it.
  EdtCarpeta.SetText(FrmCarpeta->Carpeta() + platform::kPathSeparator);
}
