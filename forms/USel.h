// The selection editor ("Edicion de seleccion"): the region cut out of a capture, the
// tools that change it (colour effects, transforms, the frame and the free-hand pen, each
// button with its picture, its hint and its state), marks above it that stay editable
// until its pixels change, undo and redo through the history of every change, saving and
// the window commands.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "history/history.h"
#include "marks/editing.h"
#include "marks/mark.h"
#include "marks/view.h"
#include "ui/button.h"
#include "platform/services.h"
#include "ui/dialogs.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/scroll_box.h"
#include "ui/speed_button.h"
#include "ui/timer.h"
#include "tool_glyphs.h"

struct FormatoImagen;

class TFrmSel : public ui::Form {
 public:
  // The history keeps its steps within `presupuesto` bytes.
  TFrmSel(platform::Services& services, std::size_t presupuesto);
  ui::Panel PnlHerramientas;
  ui::ScrollBox SbSel;
  ui::Image ImgSel;
  ui::MainMenu MainMenu1;
  ui::MenuItem Archivo1;
  ui::Edit EdtGuardar;
  ui::Button BtnGuardar;
  ui::Label Label1;
  ui::Panel PnlTools;
  ui::Label Label2;
  ui::Label Label3;
  ui::Panel PnlEfects;
  ui::MenuItem GuardarComo1;
  ui::MenuItem Ventanas1;
  ui::MenuItem Principal1;
  ui::SpeedButton SpeedButton1;
  ui::ColorDialog ColorD;
  ui::SpeedButton SpeedButton2;
  ui::SpeedButton SpeedButton3;
  ui::MenuItem Edicion1;
  ui::MenuItem Deshacer1;
  ui::MenuItem Rehacer1;
  ui::SpeedButton SpeedButton4;
  ui::SpeedButton SpeedButton5;
  ui::SpeedButton SpeedButton6;
  ui::SpeedButton SpeedButton7;
  ui::SpeedButton SpeedButton8;
  ui::SpeedButton SpeedButton9;
  ui::SpeedButton SpeedButton11;
  ui::SpeedButton SpeedButton12;
  ui::Panel SpeedButton10;  // the pen button: a panel drawn as a button around Image1
  ui::Image Image1;
  ui::MenuItem N1;
  ui::MenuItem Abrir1;
  ui::OpenPictureDialog OPD;
  ui::SpeedButton SpeedButton13;
  ui::MenuItem AbrirJPG1;
  ui::MenuItem AbrirPNG1;
  ui::MenuItem N2;
  ui::MenuItem CerrarSeleccion1;
  ui::SpeedButton SpeedButton14;
  ui::SpeedButton SpeedButton15;
  ui::MenuItem N3;
  ui::MenuItem Copiar1;
  ui::MenuItem Pegar1;
  ui::MenuItem Marcas1;
  ui::MenuItem Seleccionar1;
  ui::MenuItem Flecha1;
  ui::MenuItem Linea1;
  ui::MenuItem Rectangulo1;
  ui::MenuItem Elipse1;
  ui::MenuItem Resaltador1;
  ui::MenuItem Texto1;
  ui::MenuItem Paso1;
  ui::MenuItem Tapar1;
  ui::MenuItem Pixelar1;
  ui::SpeedButton BtnSeleccionar;
  ui::SpeedButton BtnFlecha;
  ui::SpeedButton BtnLinea;
  ui::SpeedButton BtnRectangulo;
  ui::SpeedButton BtnElipse;
  ui::SpeedButton BtnResaltador;
  ui::SpeedButton BtnTexto;
  ui::SpeedButton BtnPaso;
  ui::SpeedButton BtnTapar;
  ui::SpeedButton BtnPixelar;

  void FormCreate();
  void BtnGuardarClick();
  void GuardarComo1Click();
  // The history: every change of the picture is a step; undo goes back through them
  // all, redo forward again.
  void Deshacer1Click();
  void Rehacer1Click();
  history::History Historia;
  // The selection file is written behind the command: a write that failed is told here.
  ui::Timer TmrInstantanea;
  void TmrInstantaneaTimer();
  // A new cut from the preview: written to the selection file and shown, a step.
  void TomarCorte(const imaging::Picture& corte);
  // The main window's ways to the editor: a new cut taken and the editor in front, the
  // picture with the keyboard; the quick-save path following the format chosen; the open
  // dialog `OPD`, which the openings of both windows share, asked for a file of a format
  // item.
  void MostrarCorte(const imaging::Picture& corte);
  void SeguirFormato(const FormatoImagen& formato);
  std::optional<std::string> ElegirArchivoAbrir(int formato);
  void Principal1Click();
  void CerrarSeleccion1Click();
  // Opening a picture into the editor.
  void Abrir1Click();
  void AbrirJPG1Click();
  void AbrirPNG1Click();
  // Opens a file of the format item `formato` through the scratch file as a bitmap.
  void AbrirDecodificada(int formato);

  // The clipboard: the menu's state when it opens, the picture copied out and pasted in.
  void Edicion1Click();
  void Copiar1Click();
  void Pegar1Click();

  // Colour effects, transforms, display sizes and the frame.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton13Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void SpeedButton7Click();
  void SpeedButton8Click();
  void SpeedButton9Click();
  void SpeedButton11Click();
  void SpeedButton12Click();

  // The pen tool: on and off, its width and colour, and the strokes.
  void Image1Click();
  void SpeedButton14Click();
  void SpeedButton15Click();
  void ImgSelMouseDown(ui::MouseButton button, int x, int y);
  void ImgSelMouseMove(ui::HeldButtons held, int x, int y);
  void ImgSelMouseUp(ui::MouseButton button, int x, int y);
  bool ModoLapiz = false;  // the pen tool is on
  bool Trazando = false;   // a stroke is under way: the left button went down with the pen on

  // The marks over the picture, edited through the mouse and keys over it: the tool
  // chosen (none: the editor's own tools as they always were), the marks, the one
  // selected, the text being typed, and the colour and width of new ones.
  marks::Editing Marcado;
  void ElegirMarcador(marks::Tool herramienta);
  void Marcas1Click();
  // The width from the "Trazo" dialog: the marks' while a mark tool is chosen, else the pen's.
  void AplicarGrosor(int ancho);
  // The picture with its marks drawn in, as saves and copies take it, handed to `usar`.
  void ConMarcas(const std::function<void(const imaging::Picture&)>& usar);
  // The picture or its marks changed since the picture came (a cut, an opening) or was
  // last saved or copied: quitting would lose that work.
  bool CambiosSinGuardar() const { return cambiado_ || Marcado.Typing() || Marcado.Drawing(); }

  // The drawing surface of the picture, in the control's coordinates: a white picture of
  // the control's size when the editor holds nothing.
  imaging::Picture& Superficie();

  // The tool state that every command of the editor goes through.
  void DesactivarHerramientas();
  void ActivarHerramientas();
  // A command: the tools off, the work as a step of the history (when asked for and
  // something is held), the tools on again, also when the work failed, once its message
  // is shown.
  // Every command runs to its end without handling other messages, so nothing can replace
  // the picture it works on.
  void Comando(bool snapshot, const std::function<void()>& work);
  // A step of the history: what the editor shows is kept for undo once `work` has gone
  // well (and written to `instantanea` behind it, when one is named, also when `work`
  // fails).
  void Paso(const std::function<void()>& work, const std::string& instantanea = {});
  // The selection file, in the temporary folder asked for anew.
  std::string ArchivoSeleccion() const;

 private:
  // The editor's picture taken as a bitmap.
  imaging::Picture& Imagen();
  // Undo or redo, the pen kept.
  void MoverEnHistoria(bool atras);
  // A copy of what the editor shows, for a step to keep; none when it holds nothing.
  std::optional<imaging::Picture> LoMostrado() const;
  // The items' states from the history's.
  void EstadoHistoria();
  // A step kept: what was shown before and its marks, the work since then unsaved.
  void NuevoPaso(std::optional<imaging::Picture> antes, marks::Marks marcas, const std::string& instantanea = {});
  // The picture replaced by `replace`, the pen kept.
  void ConservandoLapiz(const std::function<void()>& replace);
  // A stroke under way: the picture before it, kept for its step at the release.
  std::optional<imaging::Picture> antesDelTrazo_;
  marks::Marks marcasDelTrazo_;  // the marks the stroke drew into the picture first
  void TerminarTrazo();
  bool trazoDibujado_ = false;  // the stroke under way has drawn something
  // The selection file written behind the click, with no step.
  void Instantanea(imaging::Picture antes, const std::string& archivo);
  // A picture shown through the selection file, as a step.
  void PorElArchivo(const imaging::Picture& imagen);
  // The fifteen tools and the pen button's picture, all on or all off.
  void Herramientas(bool activas);
  void PlaceControls();
  void PlaceTools();
  void BuildMenus();
  void ConnectHandlers();
  // The mouse and the keys over the picture with a mark tool, in picture pixels, onto the
  // marks' editing; what it tells back: each change a step, what to draw again.
  marks::Editing::Hooks EnlaceDeMarcas(platform::Services& services);
  void MarcaMouseDown(int x, int y);
  void MarcaMouseMove(ui::HeldButtons held, int x, int y);
  void MarcaDobleClic(int x, int y);
  void MarcaTecla(ui::Key key, bool shift);
  void MarcaTexto(const std::string& tecleado);
  marks::Point EnImagen(int x, int y) const;
  void PasoMarcas(marks::Marks antes);
  // What is shown: the picture with the marks, the one being drawn, the selection's
  // handles; only `area` drawn again, or all of it.
  void MostrarMarcas(const std::optional<imaging::Rect>& area);
  // The marks drawn into the picture ahead of a command that changes its pixels (none
  // left above it); given back with Marcado.Restore when the command fails.
  marks::Marks GrabarMarcas();
  // Each mark tool's button, menu item, letter and place in the tools panel, in the
  // menu's order.
  struct HerramientaDeMarca {
    ui::SpeedButton& button;
    ui::MenuItem& item;
    marks::Tool herramienta;
    ui::Key letra;
    int left, top;
  };
  std::vector<HerramientaDeMarca> Marcadores();
  void ColocarMarcadores();
  // The pen off, the editor's tools back; and no mark tool chosen, nothing selected.
  void ApagarLapiz();
  void SinMarcador();
  // A change of the marks, the picture taking text while one is typed, however it ends.
  void Marcar(const std::function<void()>& cambio);
  bool cambiado_ = false;                  // see CambiosSinGuardar
  marks::View vista_;                      // what is shown while there are marks
  platform::Clipboard& clipboard_;
};

inline TFrmSel* FrmSel = nullptr;
