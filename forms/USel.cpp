/*
 * Builds the selection editor's window and ties its events to the members that do the work. The
 * constructor creates the controls under their parents, then fills the menus, fixes the client
 * size, places the controls and tools, and connects the handlers. What a click, a key or a lost
 * mouse capture sets off runs later, through lambdas that hold the form's address. The editor's
 * state (history, marks, stroke) is created here but changed by those members.
 */
#include "USel.h"

#include "UPrinc.h"
#include "formatos.h"

namespace {

using ui::Anchors;
// The flags run left, top, right, bottom. The effects panel holds to both top and bottom and so
// takes up added height, while the quick-save controls below it hold to the bottom alone and move
// down with it.
constexpr Anchors kLeftTopBottom{true, true, false, true};
constexpr Anchors kLeftBottom{true, false, false, true};

}  // namespace

// Members are built in the order the class declares them, whatever the order written here. A
// parent must therefore be declared before the controls that take its address, as PnlTools is
// before SpeedButton1. EnlaceDeMarcas runs while Marcado is being built, ahead of clipboard_,
// vista_ and the stroke's members, so it may capture the form but not yet read those.
TFrmSel::TFrmSel(platform::Services& services, std::size_t presupuesto)
    : ui::Form("TFrmSel", "FrmSel", "Edicion de seleccion", ui::BorderStyle::Single),
      PnlHerramientas(this, "PnlHerramientas"),
      SbSel(this, "SbSel"),
      ImgSel(&SbSel, "ImgSel"),
      MainMenu1(*this, "MainMenu1"),
      Archivo1("Archivo1", "Archivo"),
      EdtGuardar(&PnlHerramientas, "EdtGuardar"),
      BtnGuardar(&PnlHerramientas, "BtnGuardar"),
      Label1(&PnlHerramientas, "Label1"),
      PnlTools(&PnlHerramientas, "PnlTools"),
      Label2(&PnlHerramientas, "Label2"),
      Label3(&PnlHerramientas, "Label3"),
      PnlEfects(&PnlHerramientas, "PnlEfects"),
      GuardarComo1("GuardarComo1", "Guardar Como"),
      Ventanas1("Ventanas1", "Ventanas"),
      Principal1("Principal1", "Principal"),
      SpeedButton1(&PnlTools, "SpeedButton1"),
      ColorD(*this, "ColorD"),
      SpeedButton2(&PnlEfects, "SpeedButton2"),
      SpeedButton3(&PnlEfects, "SpeedButton3"),
      Edicion1("Edicion1", "Edicion"),
      Deshacer1("Deshacer1", "Deshacer Un Paso"),
      Rehacer1("Rehacer1", "Rehacer"),
      SpeedButton4(&PnlEfects, "SpeedButton4"),
      SpeedButton5(&PnlEfects, "SpeedButton5"),
      SpeedButton6(&PnlEfects, "SpeedButton6"),
      SpeedButton7(&PnlEfects, "SpeedButton7"),
      SpeedButton8(&PnlEfects, "SpeedButton8"),
      SpeedButton9(&PnlEfects, "SpeedButton9"),
      SpeedButton11(&PnlTools, "SpeedButton11"),
      SpeedButton12(&PnlTools, "SpeedButton12"),
      SpeedButton10(&PnlTools, "SpeedButton10"),
      Image1(&SpeedButton10, "Image1"),
      N1("N1", "-"),
      Abrir1("Abrir1", "Abrir BMP"),
      OPD(*this, "OPD"),
      SpeedButton13(&PnlEfects, "SpeedButton13"),
      AbrirJPG1("AbrirJPG1", "Abrir JPG"),
      AbrirPNG1("AbrirPNG1", "Abrir PNG"),
      N2("N2", "-"),
      CerrarSeleccion1("CerrarSeleccion1", "Cerrar Seleccion"),
      SpeedButton14(&PnlTools, "SpeedButton14"),
      SpeedButton15(&PnlTools, "SpeedButton15"),
      N3("N3", "-"),
      Copiar1("Copiar1", "Copiar", false),
      Pegar1("Pegar1", "Pegar", false),
      Marcas1("Marcas1", "Marcas"),
      Seleccionar1("Seleccionar1", "Seleccionar"),
      Flecha1("Flecha1", "Flecha"),
      Linea1("Linea1", "Linea"),
      Rectangulo1("Rectangulo1", "Rectangulo"),
      Elipse1("Elipse1", "Elipse"),
      Resaltador1("Resaltador1", "Resaltador"),
      Texto1("Texto1", "Texto"),
      Paso1("Paso1", "Paso"),
      Tapar1("Tapar1", "Tapar"),
      Pixelar1("Pixelar1", "Pixelar"),
      BtnSeleccionar(&PnlTools, "BtnSeleccionar"),
      BtnFlecha(&PnlTools, "BtnFlecha"),
      BtnLinea(&PnlTools, "BtnLinea"),
      BtnRectangulo(&PnlTools, "BtnRectangulo"),
      BtnElipse(&PnlTools, "BtnElipse"),
      BtnResaltador(&PnlTools, "BtnResaltador"),
      BtnTexto(&PnlTools, "BtnTexto"),
      BtnPaso(&PnlTools, "BtnPaso"),
      BtnTapar(&PnlTools, "BtnTapar"),
      BtnPixelar(&PnlTools, "BtnPixelar"),
      Historia(presupuesto),
      TmrInstantanea(*this, "TmrInstantanea", false, 100),
      Marcado(EnlaceDeMarcas(services)),
      clipboard_(services.clipboard) {
  BuildMenus();
  SetMenu(&MainMenu1);
  // Set before the controls are placed, since their bounds are worked out for this size: the tools
  // panel starts at 339 and is 185 wide, which ends it at 524, and it is 329 high.
  SetClientSize(524, 329);
  PlaceControls();
  PlaceTools();
  ColocarMarcadores();
  ConnectHandlers();
  OnCreate = [this] { FormCreate(); };
}

void TFrmSel::PlaceControls() {
  PnlHerramientas.SetLowered(true);
  PnlHerramientas.SetBorderWidth(4);
  PnlHerramientas.SetBounds({339, 0, 185, 329});
  PnlHerramientas.SetAlign(ui::Align::Right);
  SbSel.SetAlign(ui::Align::Client);
  ImgSel.SetRealPixelSize(true);  // the cut is shown as it is, pixel for pixel
  // The starting size matters while the editor is empty, because Superficie then makes its white
  // picture as large as this control.
  ImgSel.SetBounds({0, 0, 330, 320});
  ImgSel.SetAutoSize(true);

  Label2.SetBounds({12, 8, 0, 0});
  Label2.SetCaption("Herramientas:");
  for (ui::Panel* p : {&PnlTools, &PnlEfects}) {
    p->SetLowered(true);
    p->SetBorderWidth(4);
  }
  // The column is stacked by hand: this panel ends at 24 + 97 = 121 with the next label at 128,
  // the effects panel ends at 144 + 105 = 249 with its label at 256, and the last button ends at
  // 321 of 329. A taller panel means moving everything below it.
  PnlTools.SetBounds({12, 24, 161, 97});
  Label3.SetBounds({12, 128, 0, 0});
  Label3.SetCaption("Efectos:");
  PnlEfects.SetBounds({12, 144, 161, 105});
  PnlEfects.SetAnchors(kLeftTopBottom);
  Label1.SetBounds({12, 256, 0, 0});
  Label1.SetCaption("Guardado Rapido");
  Label1.SetAnchors(kLeftBottom);
  EdtGuardar.SetBounds({12, 272, 161, 21});
  EdtGuardar.SetAnchors(kLeftBottom);
  EdtGuardar.SetTabOrder(0);
  BtnGuardar.SetBounds({12, 296, 161, 25});
  BtnGuardar.SetCaption("Guardado Rapido");
  BtnGuardar.SetAnchors(kLeftBottom);
  BtnGuardar.SetTabOrder(1);
  // Only a starting value: ElegirArchivoAbrir sets the filter again for the format asked for at
  // each opening.
  OPD.Filter = FormatoDe(kFormatoBmp).filtro;
  OPD.FileMustExist = false;  // a typed name that does not exist reaches the loading and its message
}

void TFrmSel::PlaceTools() {
  struct Tool {
    ui::SpeedButton& button;
    int left, top;
    const char* hint;
    Herramienta glyph;
  };
  // Positions count from the button's own panel, so 8, 8 appears twice: the first five rows lie on
  // PnlTools, the other nine on PnlEfects. Columns are 24 apart for buttons 23 wide, which leaves
  // one pixel between neighbours.
  const Tool tools[] = {
      {SpeedButton1, 8, 8, "Encuadrar", Herramienta::Encuadrar},
      {SpeedButton11, 8, 32, "Duplicar Imagen", Herramienta::Duplicar},
      {SpeedButton12, 32, 32, "Reducir imagen a la Mitad", Herramienta::Reducir},
      {SpeedButton14, 32, 56, "Grosor del trazo del Lapiz", Herramienta::GrosorLapiz},
      {SpeedButton15, 56, 56, "", Herramienta::ColorLapiz},
      {SpeedButton2, 8, 8, "Convertir a blanco y negro", Herramienta::BlancoNegro},
      {SpeedButton13, 32, 8, "Escalar en Grises", Herramienta::Grises},
      {SpeedButton3, 56, 8, "Modo Indexado de 256 colores (8 bits)", Herramienta::Colores256},
      {SpeedButton4, 80, 8, "Convertir a Imagen Negativa", Herramienta::Negativo},
      {SpeedButton5, 8, 40, "Espejo Horizontal", Herramienta::EspejoHorizontal},
      {SpeedButton6, 32, 40, "", Herramienta::EspejoVertical},
      {SpeedButton7, 56, 40, "Rotar 90º izquierda", Herramienta::Rotar90Izquierda},
      {SpeedButton8, 80, 40, "Rotar 90º Derecha", Herramienta::Rotar90Derecha},
      {SpeedButton9, 104, 40, "Rotar X grados", Herramienta::RotarGrados},
  };
  for (const Tool& t : tools) {
    t.button.SetBounds({t.left, t.top, 23, 23});
    t.button.SetHint(t.hint);
    // Copied out of the row because the button keeps the lambda after this table is gone;
    // capturing the row by reference would leave it dangling.
    const Herramienta glyph = t.glyph;
    t.button.Glyph = [glyph](int side) { return GlyphOf(glyph, side); };
  }
  // The pen button: a raised panel covered by its picture, which takes the clicks.
  SpeedButton10.SetBounds({9, 56, 23, 23});
  SpeedButton10.SetRaisedBevel(2);
  Image1.SetBounds({0, 0, 23, 105});
  Image1.SetTransparent(true);
  // Scales the pen by the shorter side and uses one offset for both axes. At 23 by 23 the side is
  // exactly kGlyphDesignSide; at the control's 23 by 105 it is the same, so the pen stays in the
  // top square, the part the 23-pixel button shows. Multiplying before dividing keeps the rounding
  // to the last step.
  const auto pen = [](int w, int h) {
    imaging::Picture p = GlyphCanvas(w, h);
    const int side = std::min(w, h) * kGlyphDesignSide / 23;
    const int at = (std::min(w, h) - side) / 2;
    p.CopyRect({at, at, at + side, at + side}, GlyphOf(Herramienta::Lapiz, side), {0, 0, side, side});
    return p;
  };
  Image1.Picture().AssignBitmap(pen(23, 23));
  // Hidden with the tools, the pen's picture leaves the button showing it greyed.
  SpeedButton10.DisabledGlyph = [](int side) { return GlyphOf(Herramienta::Lapiz, side); };
  Image1.SetArtwork(pen);
}

void TFrmSel::BuildMenus() {
  MainMenu1.Add(Archivo1);
  for (ui::MenuItem* i : {&GuardarComo1, &N1, &Abrir1, &AbrirJPG1, &AbrirPNG1, &N2, &CerrarSeleccion1}) Archivo1.Add(*i);
  MainMenu1.Add(Edicion1);
  for (ui::MenuItem* i : {&Deshacer1, &Rehacer1, &N3, &Copiar1, &Pegar1}) Edicion1.Add(*i);
  Deshacer1.SetShortCut({ui::Key::Z, true});
  Rehacer1.SetShortCut({ui::Key::Y, true});
  Rehacer1.SetSecondShortCut({ui::Key::Z, true, true});
  // Held down, they step through the history as the keyboard repeats. The quick-save box
  // is where the keyboard rests in the editor, and a line of text is typed again more
  // easily than a step of work is redone: their keys are the picture's there too.
  Deshacer1.RepeatsWhenHeld = Rehacer1.RepeatsWhenHeld = true;
  Deshacer1.OverTextBoxes = Rehacer1.OverTextBoxes = true;
  // Gives undo and redo their first state from a history that is still empty.
  EstadoHistoria();
  // Copy and paste are not given OverTextBoxes as undo and redo are, so in the quick-save box
  // these keys stay with the text.
  Copiar1.SetShortCut({ui::Key::C, true});
  Pegar1.SetShortCut({ui::Key::V, true});
  MainMenu1.Add(Ventanas1);
  Ventanas1.Add(Principal1);
  MainMenu1.Add(Marcas1);
  // The rows come as a temporary list, but each refers to the form's own button and item, so what
  // is set through them lasts. Their order is the menu's order.
  for (const auto& m : Marcadores()) {
    Marcas1.Add(m.item);
    m.item.SetShortCut({m.letra});
    // The shortcut is a bare letter, so without this limit typing a file name in the quick-save
    // box would choose mark tools.
    m.item.OnlyOverPicture = true;
  }
}

void TFrmSel::ConnectHandlers() {
  BtnGuardar.OnClick = [this] { BtnGuardarClick(); };
  GuardarComo1.OnClick = [this] { GuardarComo1Click(); };
  Deshacer1.OnClick = [this] { Deshacer1Click(); };
  Rehacer1.OnClick = [this] { Rehacer1Click(); };
  // A snapshot is written behind its command, so a failed write comes too late for the catch in
  // Comando; it is reported from this timer.
  TmrInstantanea.OnTimer = [this] { TmrInstantaneaTimer(); };
  // Capture can be taken away in mid-drag, with no release to end the work. Both the pen's stroke
  // and the marks' drag are ended without asking which was under way, so each call must accept
  // having nothing to end.
  ImgSel.OnCaptureLost = [this] {
    TerminarTrazo();
    Marcado.Release();
  };
  // Text being typed on a mark is finished when the keyboard goes elsewhere, for instance to the
  // quick-save box. It goes through Marcar, like other changes of the marks.
  ImgSel.OnKeyboardLost = [this] {
    Marcar([&] { Marcado.FinishText(); });
  };
  // The click on the top item comes as its menu opens, in time to bring the copy and paste items
  // up to date.
  Edicion1.OnClick = [this] { Edicion1Click(); };
  Copiar1.OnClick = [this] { Copiar1Click(); };
  Pegar1.OnClick = [this] { Pegar1Click(); };
  Principal1.OnClick = [this] { Principal1Click(); };
  CerrarSeleccion1.OnClick = [this] { CerrarSeleccion1Click(); };
  Abrir1.OnClick = [this] { Abrir1Click(); };
  AbrirJPG1.OnClick = [this] { AbrirJPG1Click(); };
  AbrirPNG1.OnClick = [this] { AbrirPNG1Click(); };
  SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
  SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4.OnClick = [this] { SpeedButton4Click(); };
  SpeedButton13.OnClick = [this] { SpeedButton13Click(); };
  SpeedButton5.OnClick = [this] { SpeedButton5Click(); };
  SpeedButton6.OnClick = [this] { SpeedButton6Click(); };
  SpeedButton7.OnClick = [this] { SpeedButton7Click(); };
  SpeedButton8.OnClick = [this] { SpeedButton8Click(); };
  SpeedButton9.OnClick = [this] { SpeedButton9Click(); };
  SpeedButton11.OnClick = [this] { SpeedButton11Click(); };
  SpeedButton12.OnClick = [this] { SpeedButton12Click(); };
  SpeedButton14.OnClick = [this] { SpeedButton14Click(); };
  SpeedButton15.OnClick = [this] { SpeedButton15Click(); };
  // The picture covers the pen button and gets its clicks, so the handler belongs here and not on
  // SpeedButton10. Herramientas hides the picture while a command runs, which also stops the pen
  // from being switched then.
  Image1.OnClick = [this] { Image1Click(); };
  ImgSel.OnMouseDown = [this](ui::MouseButton b, int x, int y) { ImgSelMouseDown(b, x, y); };
  ImgSel.OnMouseMove = [this](ui::HeldButtons held, int x, int y) { ImgSelMouseMove(held, x, y); };
  ImgSel.OnMouseUp = [this](ui::MouseButton b, int x, int y) { ImgSelMouseUp(b, x, y); };
}

// Reads the main window's box, so FrmPrinc must already be set when OnCreate fires. The path is
// copied once; a later change of format reaches this box through SeguirFormato.
void TFrmSel::FormCreate() { EdtGuardar.SetText(FrmPrinc->EdtGuardar.Text()); }
