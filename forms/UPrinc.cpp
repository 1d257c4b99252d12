/*
 * Builds the main window and carries it through start-up, sizing and quitting. The constructor
 * creates the controls, hangs the menus, places everything at design coordinates and binds events
 * to methods, leaving the rest to the creation event. That event first claims the single instance,
 * then fits the window to the desktop, finds the temporary and documents folders and readies the
 * start picture. The ways out that can be refused ask about unsaved editor work before the icon,
 * the system-wide keys and a running recording are given up; the end of the session does so
 * without asking.
 */
#include "UPrinc.h"

#include <algorithm>
#include <stdexcept>

#include "UAbout.h"
#include "UAgrade.h"
#include "USel.h"
#include "artwork.h"
#include "ui/application.h"
#include "ui/dpi.h"

namespace {

using ui::Anchors;

// Anchored to the top alone: the control keeps its horizontal place in proportion.
constexpr Anchors kTopOnly{false, true, false, false};
// Keeps a control's distance to the right edge, for the groups standing at the right end of both
// panels.
constexpr Anchors kTopRight{false, true, true, false};

// The client area's width at design time, and the least it is ever given: what the top
// panel needs to show every item of its groups whole.
constexpr int kAnchoDiseno = 532;

constexpr char kCambiosSinGuardar[] = "La selección tiene cambios sin guardar. ¿Salir de todos modos?";

constexpr char kSecondInstance[] =
    "Este programa ya se está ejecutando...\rNo sirve tener dos instancias del mismo programa.";

}  // namespace

// Members are built in the order the class declares them, whatever the order written here. A
// parent must therefore be declared before its children: the two panels before their groups, SbImg
// before Img and CBExiste. Moving a declaration in the header can hand a child a parent that is
// not built yet.
TFrmPrinc::TFrmPrinc(platform::Services& services, capture::Grabber& grabber)
    : ui::Form("TFrmPrinc", "FrmPrinc", "Kelvora 2.1.0 - Dunmirt", ui::BorderStyle::Single),
      PnlSup(this, "PnlSup"),
      PnlInf(this, "PnlInf"),
      RgFormato(&PnlInf, "RgFormato", {".BMP", ".JPG", ".PNG"}, 1),
      RgTipoCaptura(&PnlSup, "RgTipoCaptura",
                    {"Pantalla completa", "Objeto bajo el raton", "Todas las pantallas", "Pantalla del raton",
                     "Region o ventana", "Con desplazamiento"},
                    0),
      MMPrinc(*this, "MMPrinc"),
      Archivo1("Archivo1", "Archivo"),
      Salir1("Salir1", "Salir"),
      RgTiempo(&PnlSup, "RgTiempo", {"Instantanea", "Por tiempo"}, 0),
      EdtTiempo(&PnlSup, "EdtTiempo"),
      Label1(&PnlSup, "Label1"),
      XPManifest(*this, "XPManifest"),
      BtnCapturar(&PnlSup, "BtnCapturar"),
      SbImg(this, "SbImg"),
      Img(&SbImg, "Img"),
      RgVista(&PnlInf, "RgVista", {"Tamaño Total", "Tamaño real"}, 0),
      EdtGuardar(&PnlInf, "EdtGuardar"),
      BtnGuardar(&PnlInf, "BtnGuardar"),
      Label2(&PnlInf, "Label2"),
      Windows1("Windows1", "Ventanas"),
      Seleccion1("Seleccion1", "Seleccion"),
      N1("N1", "-"),
      GuardarComo1("GuardarComo1", "Guardar Como"),
      Copiar1("Copiar1", "Copiar", false),
      Sp1(*this, "Sp1"),
      Ayuda1("Ayuda1", "Ayuda"),
      N2("N2", "-"),
      About1("About1", "About"),
      Ayuda2("Ayuda2", "Ayuda"),
      Opciones1("Opciones1", "Opciones"),
      Capturacontinua1("Capturacontinua1", "Captura Secuencial"),
      RgSecu(&PnlSup, "RgSecu", {"Si", "No"}, 1),
      CBExiste(&SbImg, "CBExiste"),
      Agradecimientos1("Agradecimientos1", "Agradecimientos"),
      T1(*this, "T1", false, 1500),
      AbrirBMP1("AbrirBMP1", "Abrir BMP"),
      AbrirJPG1("AbrirJPG1", "Abrir JPG"),
      AbrirPNG1("AbrirPNG1", "Abrir PNG"),
      N3("N3", "-"),
      MnuSecundario(*this, "MnuSecundario"),
      Restaurar1("Restaurar1", "Restaurar"),
      Cerrar1("Cerrar1", "Cerrar"),
      CapturaInstantanea1("CapturaInstantanea1", "Captura Instantanea"),
      Capturaportiempo1("Capturaportiempo1", "Captura por tiempo"),
      CapturadeRegion1("CapturadeRegion1", "Captura de Region"),
      UltimaRegion1("UltimaRegion1", "Ultima region"),
      CapturaconDesplazamiento1("CapturaconDesplazamiento1", "Captura con desplazamiento"),
      N4("N4", "-"),
      N5("N5", "-"),
      DetenerCapturaSecuencial1("DetenerCapturaSecuencial1", "Detener Secuencial", false),
      TSeg(*this, "TSeg", true, 1000),
      Grabacion1("Grabacion1", "Grabacion"),
      Grabar1("Grabar1", "Grabar"),
      ConfigurarGrabacion1("ConfigurarGrabacion1", "Configurar Grabacion"),
      Grabar2("Grabar2", "Grabar"),
      services_(services),
      grabber_(grabber) {
  BuildMenus();
  SetMenu(&MMPrinc);
  // The coordinates in PlaceControls are drawn for this width: RgTipoCaptura, for one, ends at 274
  // + 250 = 524, 8 short of 532.
  SetClientSize(kAnchoDiseno, 471);
  PlaceControls();
  // Bound after the controls have their first values, so setting those in PlaceControls reaches
  // none of these handlers.
  ConnectHandlers();
  // Only stored here: the start-up work waits for the creation event and does not run inside the
  // constructor.
  OnCreate = [this] { FormCreate(); };
}

// The panels take the top and bottom edges and the preview's box what is left between them: 471 -
// 85 - 83 = 303 high at design size. Children are placed relative to their own panel, so the same
// small offsets come back in both.
void TFrmPrinc::PlaceControls() {
  for (ui::Panel* p : {&PnlSup, &PnlInf}) {
    p->SetLowered(true);
    p->SetBorderWidth(3);
  }
  PnlSup.SetBounds({0, 0, 0, 85});
  PnlSup.SetAlign(ui::Align::Top);
  PnlInf.SetBounds({0, 0, 0, 83});
  PnlInf.SetAlign(ui::Align::Bottom);
  SbImg.SetAlign(ui::Align::Client);
  PnlSup.SetTabOrder(0);
  PnlInf.SetTabOrder(1);
  SbImg.SetTabOrder(2);

  Label1.SetBounds({16, 5, 40, 13});
  Label1.SetCaption("Tiempo:");
  EdtTiempo.SetBounds({8, 19, 65, 21});
  EdtTiempo.SetText("10");
  EdtTiempo.SetMaxLength(5);
  BtnCapturar.SetBounds({8, 42, 65, 25});
  BtnCapturar.SetCaption("Iniciar");
  RgSecu.SetBounds({80, 8, 73, 57});
  RgSecu.SetCaption("Secuencial");
  RgSecu.SetEnabled(false);
  RgTiempo.SetBounds({161, 8, 105, 57});
  RgTiempo.SetCaption("Tiempo de captura:");
  RgTiempo.SetAnchors(kTopOnly);
  RgTipoCaptura.SetBounds({274, 8, 250, 71});
  // Six kinds in two columns of three.
  RgTipoCaptura.SetColumns(2, 3);
  RgTipoCaptura.SetCaption("Tipo de captura:");
  RgTipoCaptura.SetAnchors(kTopRight);
  // The tab order in this panel is not the order on screen: the kind of capture comes first
  // although it stands rightmost, then the timing, the seconds, the button and the sequence.
  RgTipoCaptura.SetTabOrder(0);
  RgTiempo.SetTabOrder(1);
  EdtTiempo.SetTabOrder(2);
  BtnCapturar.SetTabOrder(3);
  RgSecu.SetTabOrder(4);

  Label2.SetBounds({8, 7, 140, 13});
  Label2.SetCaption("Guardado rapido \"Mis Documentos\":");
  EdtGuardar.SetBounds({8, 24, 185, 21});
  BtnGuardar.SetBounds({8, 48, 185, 25});
  BtnGuardar.SetCaption("Guardado rapido");
  RgFormato.SetBounds({201, 7, 68, 71});
  RgFormato.SetCaption("Formato:");
  RgFormato.SetAnchors(kTopOnly);
  RgVista.SetBounds({402, 7, 123, 71});
  RgVista.SetCaption("Tipo de vista");
  RgVista.SetAnchors(kTopRight);
  // Only the start picture is there so far; PrepararSeleccion enables the selector once a capture
  // or an opened file is shown.
  RgVista.SetEnabled(false);
  RgFormato.SetTabOrder(0);
  RgVista.SetTabOrder(1);
  EdtGuardar.SetTabOrder(2);
  BtnGuardar.SetTabOrder(3);

  // The preview is measured in the screen's own pixels, unlike the other controls, which follow
  // the display's scaling. AjustarTamanio counts on this when it converts the preview's size to
  // units for the window.
  Img.SetRealPixelSize(true);
  // The top at -1 is the row that AjustarTamanio takes off the box's height. The size is
  // provisional, since AjustarTamanio replaces it at start-up.
  Img.SetBounds({0, -1, 640, 480});
  Img.Picture().AssignBitmap(StartPicture());
  // Lets the start picture be drawn afresh at the size asked for, where the bitmap alone would
  // have to be stretched.
  Img.SetArtwork([](int w, int h) { return StartPicture(w, h); });
  Img.SetStretch(true);
  // Nothing can be cut from the start picture, and the pointer says so.
  Img.SetCursor(ui::Cursor::No);
  CBExiste.SetBounds({8, 8, 97, 17});
  CBExiste.SetCaption("Existe");
  // Never meant to be seen: the check mark serves as the flag that a capture is present.
  CBExiste.SetVisible(false);
}

void TFrmPrinc::BuildMenus() {
  MMPrinc.Add(Archivo1);
  Copiar1.SetShortCut({ui::Key::C, true});
  for (ui::MenuItem* i : {&GuardarComo1, &Copiar1, &N1, &AbrirBMP1, &AbrirJPG1, &AbrirPNG1, &N3, &Salir1}) Archivo1.Add(*i);
  MMPrinc.Add(Opciones1);
  Opciones1.Add(Capturacontinua1);
  MMPrinc.Add(Windows1);
  Windows1.Add(Seleccion1);
  MMPrinc.Add(Grabacion1);
  Grabacion1.Add(Grabar1);
  Grabacion1.Add(ConfigurarGrabacion1);
  MMPrinc.Add(Ayuda1);
  for (ui::MenuItem* i : {&Ayuda2, &N2, &About1, &Agradecimientos1}) Ayuda1.Add(*i);
  // The icon's menu has items of its own, Grabar2 beside Grabar1 for example, and ConnectHandlers
  // leads both of those to the same method. The order of this list is the order in the menu, with
  // N5 and N4 setting the sequence's stop apart.
  for (ui::MenuItem* i : {&CapturaInstantanea1, &Capturaportiempo1, &CapturadeRegion1, &UltimaRegion1, &CapturaconDesplazamiento1, &Grabar2, &N5, &DetenerCapturaSecuencial1, &N4,
                          &Restaurar1, &Cerrar1})
    MnuSecundario.Add(*i);
}

// The handlers hold this window's address, so the window must stay where it was built for as long
// as an event can arrive.
void TFrmPrinc::ConnectHandlers() {
  Salir1.OnClick = [this] { Salir1Click(); };
  Seleccion1.OnClick = [this] { Seleccion1Click(); };
  Ayuda2.OnClick = [this] { Ayuda2Click(); };
  About1.OnClick = [this] { About1Click(); };
  Agradecimientos1.OnClick = [this] { Agradecimientos1Click(); };
  RgTipoCaptura.OnClick = [this] { RgTipoCapturaClick(); };
  // The key is passed by reference, so the handler can change or drop a character before the field
  // takes it.
  EdtTiempo.OnKeyPress = [this](char& key) { EdtTiempoKeyPress(key); };
  BtnCapturar.OnClick = [this] { BtnCapturarClick(); };
  CapturaInstantanea1.OnClick = [this] { CapturaInstantanea1Click(); };
  Capturaportiempo1.OnClick = [this] { Capturaportiempo1Click(); };
  CapturadeRegion1.OnClick = [this] { CapturadeRegion1Click(); };
  UltimaRegion1.OnClick = [this] { UltimaRegion1Click(); };
  UltimaRegion1.SetEnabled(false);  // until a region is taken
  CapturaconDesplazamiento1.OnClick = [this] { CapturaconDesplazamiento1Click(); };
  RgSecu.OnClick = [this] { RgSecuClick(); };
  RgVista.OnClick = [this] { RgVistaClick(); };
  RgFormato.OnClick = [this] { RgFormatoClick(); };
  BtnGuardar.OnClick = [this] { BtnGuardarClick(); };
  AbrirBMP1.OnClick = [this] { AbrirBMP1Click(); };
  T1.OnTimer = [this] { T1Timer(); };
  // The result tells the window whether the command was dealt with: false, when no icon could be
  // added, lets it minimise in the usual way.
  OnMinimize = [this] { return WMSysCommandMinimizar(); };
  OnIcon = [this](ui::IconEvent raton) { WMIconoBandeja(raton); };
  // A taskbar created anew, as after the shell restarts, has lost the icons it held, so ours is
  // handed to it again.
  OnTaskbarCreated = [this] { services_.notificationIcon.AddAgain(ui::Application::Instance().Title()); };
  // No question here: the system is ending the session, and what matters is that the recording's
  // file is finished in time.
  OnEndSession = [this] { DevolverIconoYTecla(); };
  // Refusing must come before FormClose, which takes the icon and keys away: after a "No" the
  // program goes on with both still in place.
  OnClose = [this](ui::CloseAction& accion) {
    if (!PuedeSalir()) {
      accion = ui::CloseAction::None;
      return;
    }
    FormClose();
  };
  Restaurar1.OnClick = [this] { Restaurar1Click(); };
  Cerrar1.OnClick = [this] { Cerrar1Click(); };
  TSeg.OnTimer = [this] { TSegTimer(); };
  Capturacontinua1.OnClick = [this] { Capturacontinua1Click(); };
  DetenerCapturaSecuencial1.OnClick = [this] { DetenerCapturaSecuencial1Click(); };
  AbrirJPG1.OnClick = [this] { AbrirJPG1Click(); };
  AbrirPNG1.OnClick = [this] { AbrirPNG1Click(); };
  GuardarComo1.OnClick = [this] { GuardarComo1Click(); };
  Archivo1.OnClick = [this] { Archivo1Click(); };
  Copiar1.OnClick = [this] { Copiar1Click(); };
  OnCaptureKey = [this] { TeclaCaptura(); };
  OnRecordKey = [this] { TeclaGrabacion(); };
  Grabar1.OnClick = [this] { Grabar1Click(); };
  Grabar2.OnClick = [this] { Grabar1Click(); };
  ConfigurarGrabacion1.OnClick = [this] { ConfigurarGrabacion1Click(); };
  Img.OnMouseDown = [this](ui::MouseButton b, int x, int y) { ImgMouseDown(b, x, y); };
  Img.OnMouseMove = [this](ui::HeldButtons held, int x, int y) { ImgMouseMove(held, x, y); };
  Img.OnMouseUp = [this](ui::MouseButton b, int x, int y) { ImgMouseUp(b, x, y); };
  Img.OnCaptureLost = [this] { ImgCaptureLost(); };
}

// The instance is claimed before anything else, so a second copy shows its message and leaves
// without touching folders or window. The return is needed because Halt may come back here, and
// the rest must not run then.
void TFrmPrinc::FormCreate() {
  if (!services_.guard.ClaimFirstInstance()) {
    ui::Application::Instance().ShowMessage(kSecondInstance);
    ui::Application::Instance().Halt();
    return;
  }
  AjustarTamanio();
  DirTemporal = ObtenerDirTemporal();
  DirDocumentos = ObtenerDirDocumentos();
  VistaReal = false;
  // The extension agrees with the format selected at start, item 1 of RgFormato, ".JPG".
  EdtGuardar.SetText(DirDocumentos + platform::kPathSeparator + "captura.jpg");
  CBExiste.SetChecked(false);
  // The start picture gets the same rubber-band preparation that MostrarAbierta gives an opened
  // file.
  PrepararMarco(Img.Picture().AsBitmap());
}

void TFrmPrinc::AjustarTamanio() {
  const platform::ScreenSize desk = services_.desktop.VirtualScreen();
  // The preview shows a capture as it is: half the desktop in the screen's own pixels,
  // whatever the display's scaling.
  Img.SetWidth(desk.width / 2);
  // Whole-number halves: a desktop 1081 high gives 540, the odd row dropped.
  Img.SetHeight(desk.height / 2);
  // Around it 12 by 205 at the design's metrics: the system's frame, caption and menu bar
  // (8 by 46 there) and, inside, the box's sunken edges (2 a side) and the two panels. The
  // frame and the edges are the system's and do not scale as the client area does, so
  // they are taken as the system gives them, and the box fits the preview at any scaling
  // (one row less than the preview high, which stands a row above the box's top). The
  // window is never larger than the work area, where the preview's box scrolls over the
  // rest, nor narrower than the top panel's groups need, where the box is wider than the
  // preview.
  const int dpi = Dpi();
  const int edges = 2 * SunkenEdge();
  const platform::ScreenSize work = services_.desktop.WorkArea();
  // With a 1920 by 1080 desktop, edges of 4 and no scaling, the width is 960 + 4 = 964 and the
  // height 540 - 1 + 4 = 543 plus 85 + 83 for the panels, 711. An 800 wide desktop would give 404,
  // so 532 is used. The panels' heights are already in units and stay outside the conversion.
  SetClientSize(std::max(ui::UnitsCovering(desk.width / 2 + edges, dpi), kAnchoDiseno),
                ui::UnitsCovering(desk.height / 2 - 1 + edges, dpi) + PnlSup.Height() + PnlInf.Height());
  // The limit is on the whole window, frame included, so it can be applied only after the client
  // size has set Width and Height. Two 1920 wide monitors side by side ask for 1924, more than a
  // 1920 wide work area holds.
  SetWidth(std::min(Width(), ui::UnitsWithin(work.width, dpi)));
  SetHeight(std::min(Height(), ui::UnitsWithin(work.height, dpi)));
}

// The result ends in exactly the separator a file name needs before it, added only when missing:
// "/tmp" becomes "/tmp/". An empty answer throws, which also keeps back() from being called on an
// empty string.
std::string TFrmPrinc::ObtenerDirTemporal() {
  std::string folder = services_.folders.TempFolder();
  if (folder.empty()) throw std::runtime_error("Error: GetTempPath;");
  if (folder.back() != platform::kPathSeparator) folder += platform::kPathSeparator;
  return folder;
}

// Returned as the system gives it, with no separator added; FormCreate puts its own before the
// file name.
std::string TFrmPrinc::ObtenerDirDocumentos() { return services_.folders.DocumentsFolder(); }

// True at once when there is no editor or it has nothing unsaved; otherwise the user's answer
// decides. Both the close box and Salir1Click go through here.
bool TFrmPrinc::PuedeSalir() {
  if (!FrmSel || !FrmSel->CambiosSinGuardar()) return true;
  // The work asked about is in sight, when its window is open (a click on this window's
  // close box has just put this one over it).
  if (FrmSel->Visible()) FrmSel->BringToFront();
  return ui::Application::Instance().Ask(kCambiosSinGuardar);
}

// Also the end of the icon menu's "Cerrar". The question comes first, so a "No" leaves icon, keys
// and recording untouched; the release comes before Terminate, so a recording is told to end while
// the program still runs.
void TFrmPrinc::Salir1Click() {
  if (!PuedeSalir()) return;
  DevolverIconoYTecla();
  ui::Application::Instance().Terminate();
}

// The editor comes forward with the keyboard, also when it was shown behind this window.
void TFrmPrinc::Seleccion1Click() {
  FrmSel->Show();
  FrmSel->BringToFront();
}

void TFrmPrinc::Ayuda2Click() {
  ui::Application::Instance().ShowMessage("El sistema de ayuda todabia no fue implementado");
}

// Modal: the call returns once the box is closed. FrmAbout must be set before the menu can be
// used.
void TFrmPrinc::About1Click() { FrmAbout->ShowModal(); }

void TFrmPrinc::Agradecimientos1Click() { FrmAgrade->ShowModal(); }
