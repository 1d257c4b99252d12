// The main window: capture controls at the top, the preview in the middle, saving at the
// bottom, the main menu and the notification-area menu.
#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "capture/grabber.h"
#include "capture_area.h"
#include "grabacion.h"
#include "guardado.h"
#include "imaging/picture.h"
#include "imaging/rect.h"
#include "platform/services.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/dialogs.h"
#include "ui/edit.h"
#include "sequence/contadores.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "ui/radio_group.h"
#include "ui/scroll_box.h"
#include "ui/timer.h"

class TFrmPrinc : public ui::Form {
 public:
  TFrmPrinc(platform::Services& services, capture::Grabber& grabber);

  ui::Panel PnlSup;
  ui::Panel PnlInf;
  ui::RadioGroup RgFormato;
  ui::RadioGroup RgTipoCaptura;
  ui::MainMenu MMPrinc;
  ui::MenuItem Archivo1;
  ui::MenuItem Salir1;
  ui::RadioGroup RgTiempo;
  ui::Edit EdtTiempo;
  ui::Label Label1;
  ui::Component XPManifest;
  ui::Button BtnCapturar;
  ui::ScrollBox SbImg;
  ui::Image Img;
  ui::RadioGroup RgVista;
  ui::Edit EdtGuardar;
  ui::Button BtnGuardar;
  ui::Label Label2;
  ui::MenuItem Windows1;
  ui::MenuItem Seleccion1;
  ui::MenuItem N1;
  ui::MenuItem GuardarComo1;
  ui::MenuItem Copiar1;
  ui::SavePictureDialog Sp1;
  ui::MenuItem Ayuda1;
  ui::MenuItem N2;
  ui::MenuItem About1;
  ui::MenuItem Ayuda2;
  ui::MenuItem Opciones1;
  ui::MenuItem Capturacontinua1;
  ui::RadioGroup RgSecu;
  ui::CheckBox CBExiste;
  ui::MenuItem Agradecimientos1;
  ui::Timer T1;
  ui::MenuItem AbrirBMP1;
  ui::MenuItem AbrirJPG1;
  ui::MenuItem AbrirPNG1;
  ui::MenuItem N3;
  ui::PopupMenu MnuSecundario;
  ui::MenuItem Restaurar1;
  ui::MenuItem Cerrar1;
  ui::MenuItem CapturaInstantanea1;
  ui::MenuItem Capturaportiempo1;
  ui::MenuItem CapturadeRegion1;
  ui::MenuItem UltimaRegion1;
  ui::MenuItem CapturaconDesplazamiento1;
  ui::MenuItem N4;
  ui::MenuItem N5;
  ui::MenuItem DetenerCapturaSecuencial1;
  ui::Timer TSeg;
  // Recording the screen: the main menu's "Grabacion" and the icon's "Grabar".
  ui::MenuItem Grabacion1;
  ui::MenuItem Grabar1;
  ui::MenuItem ConfigurarGrabacion1;
  ui::MenuItem Grabar2;

  // The unit's state, kept with the window: the folders found at start-up, the view flag,
  // the rubber band over the preview (picture coordinates) and the drag's two corners
  // (control coordinates; SelX1 at 0 stands for a start not yet recorded).
  std::string DirTemporal;
  std::string DirDocumentos;
  bool VistaReal = false;
  imaging::Rect RectSel;
  int SelX1 = 0;
  int SelX2 = 0;
  int SelY1 = 0;
  int SelY2 = 0;

  void FormCreate();
  void AjustarTamanio();
  std::string ObtenerDirTemporal();
  std::string ObtenerDirDocumentos();

  // Quitting loses the editor's work since it was last saved or copied: the user is asked
  // first, and "No" stays in the program.
  bool PuedeSalir();
  void Salir1Click();
  void Seleccion1Click();
  void Ayuda2Click();
  void About1Click();
  void Agradecimientos1Click();

  // One-shot captures and the preview's view modes.
  void BtnCapturarClick();
  void CapturaInstantanea1Click();
  void Capturaportiempo1Click();
  // The frozen screen after the instant wait, whatever kind is chosen.
  void CapturadeRegion1Click();
  void UltimaRegion1Click();
  // The scrolling capture after the instant wait.
  void CapturaconDesplazamiento1Click();
  // The capture key: registered with the system once the window exists ("Impr Pant", or
  // "Ctrl+Impr Pant" when another program holds it, the user told which), shown in the
  // icon's menu, and given back when the program ends.
  void RegistrarTeclaCaptura();
  // The key pressed anywhere: the instant capture of the kind chosen.
  void TeclaCaptura();
  // Recording: an area chosen on the frozen screen recorded into a new numbered file in
  // the quick-save path's folder until the user stops it; the settings in their dialog.
  void Grabar1Click();
  void ConfigurarGrabacion1Click();
  // The recording key ("Mayús+Impr Pant", else "Ctrl+Mayús+Impr Pant"), registered as the
  // capture key is; pressed anywhere, it starts a recording or stops the one running.
  void RegistrarTeclaGrabacion();
  void TeclaGrabacion();
  void RgSecuClick();
  void RgTipoCapturaClick() {}
  void RgVistaClick();
  void EdtTiempoKeyPress(char& key);

  // Region selection over the preview.
  void ImgMouseDown(ui::MouseButton button, int x, int y);
  void ImgMouseMove(ui::HeldButtons held, int x, int y);
  void ImgMouseUp(ui::MouseButton button, int x, int y);
  // A drag whose release will not come (the mouse was taken away): no cut.
  void ImgCaptureLost();

  // The notification area: the minimise command sends the window there; the icon's mouse
  // restores it or opens the popup menu.
  bool WMSysCommandMinimizar();
  void WMIconoBandeja(ui::IconEvent raton);
  void Restaurar1Click();
  void Cerrar1Click();
  void FormClose();

  // The capture sequence's timers, its settings and its stop from the tray menu.
  void T1Timer();
  void TSegTimer();
  void Capturacontinua1Click();
  void DetenerCapturaSecuencial1Click();
  sequence::Contadores Contadores;

  // The selection file (the editor's picture and its undo snapshot) in a temporary folder.
  static std::string ArchivoSeleccionEn(const std::string& carpetaTemporal);

  // Opening a picture into the preview, as if it had been captured.
  void AbrirBMP1Click();
  void AbrirJPG1Click();
  void AbrirPNG1Click();
  // Opens a file of the format item `formato` through the scratch file as a bitmap.
  void AbrirDecodificada(int formato);

  // The preview's picture on the clipboard; the item greyed without one.
  void Archivo1Click();
  void Copiar1Click();

  // Saving.
  void BtnGuardarClick();
  void GuardarComo1Click();
  void RgFormatoClick();
  void GuardarBMP(const std::string& path, const imaging::Picture& picture);
  void GuardarJPG(const std::string& path, const imaging::Picture& picture);
  void GuardarBMPSilencioso(const std::string& path, const imaging::Picture& picture);
  void GuardarJPGSilencioso(const std::string& path, const imaging::Picture& picture);
  // How both windows save: the format chosen in `RgFormato` and the save dialog `Sp1`.
  ComoGuardar Guardado();

  // The editor's ways to the main window: the cut over the preview allowed, or
  // withdrawn while the editor works on a command (the crosshair and the capture-present
  // flag).
  void PermitirCorte(bool permitido);
  // The sequence settings' way: their check passed, a sequence may be chosen.
  void PermitirSecuencia();

 private:
  // The items of the view selector.
  static constexpr int kVistaTotal = 0, kVistaReal = 1;
  std::string ArchivoCaptura() const;  // the working capture file
  // The working capture file in a temporary folder asked for anew.
  static std::string ArchivoCapturaEn(const std::string& carpetaTemporal);
  // The preview's picture ready for a rubber band (drawn dotted, erased by drawing it
  // again), with no band yet.
  void PrepararMarco(imaging::Picture& superficie);
  // Draws the rubber band on the preview's picture; drawing it again erases it.
  void DibujarRectSel();
  // The preview's picture as captured or opened: a copy without the rubber band.
  imaging::Picture ImagenSinMarco() const;
  // A release that makes no cut: the band erased, the drag forgotten.
  void DescartarArrastre();
  // The region of the working capture file (its pixels) into the selection file and the
  // editor, shown in front.
  void CortarSeleccion(const imaging::Rect& fuente);
  bool pulsadoEnVista_ = false;  // a press on the preview began the drag being released
  // The picture's point shown at a point of the control. The picture is stretched over
  // the control: at real size one for one, in "Tamaño Total" usually two for one, but
  // also as much smaller as a whole-screen capture shown in a control kept at the size of
  // an earlier, smaller picture.
  int APictureX(int x) const;
  int APictureY(int y) const;
  // The primary screen, as the notification area's captures take it.
  void CapturarPantalla();
  // What a capture took into the preview, and the region taken on the frozen screen for
  // a "Region o ventana"; none when the frozen screen was given up.
  struct Toma {
    std::optional<imaging::Rect> region;  // in the capture's pixels
    std::optional<std::string> aviso;     // the one message the capture ends with
    std::optional<imaging::Rect> enPantalla;  // the region in the screen's pixels
  };
  std::optional<Toma> CapturarSegun(TipoCaptura tipo);
  // The kind chosen in `RgTipoCaptura`.
  std::optional<Toma> CapturarSegunTipo();
  // Every monitor grabbed and frozen under the user's choice; the choice taken becomes
  // the capture, and the region taken is returned, to cut from it once the preview is
  // ready. None when the user gave it up.
  std::optional<Toma> CapturarRegion();
  // The last region taken on the frozen screen in this run, in the screen's pixels, and
  // whether the next choice starts from it ("Ultima region").
  std::optional<imaging::Rect> ultimaRegion_;
  bool desdeUltimaRegion_ = false;
  // After a capture: the region taken on the frozen screen, if any, cut from the capture
  // as a drag over the preview cuts it, and its band on the preview; then the capture's
  // message, if it has one.
  void CortarRegion(const Toma& toma);
  // The part chosen on the frozen screen scrolled and stitched, the picture shown as a
  // capture of several monitors is; the region is all of it. None when the user gave
  // the choice up.
  std::optional<Toma> CapturarConDesplazamiento();
  // The icon's captures that take a region: after the instant wait, the region into the
  // editor, the main window left as it is.
  void CapturarAlInstante(TipoCaptura tipo);
  // The user gave the capture up: the windows as they were and the user back in the
  // window it was started from.
  void VolverSinCaptura(bool editorVisible);
  // Shows the grab in the preview and writes it to the working capture file, on a worker
  // until the capture is confirmed; in "Tamaño Total" at half the grab's own size when
  // `mitadPropia`.
  void MostrarCaptura(imaging::Picture grab, int vista, bool mitadPropia = false);
  // The working capture file written: every capture confirms before anything reads the
  // file or changes the preview's pixels. A write that failed gives the preview back as
  // it was before the capture, and fails.
  void ConfirmarCaptura();
  // What a capture changes in the preview, kept until its file is written.
  struct VistaAnterior {
    imaging::PictureHolder imagen;
    ui::Image::Artwork artwork;  // the start picture's, drawn at any size
    ui::Bounds limites;
    bool autoSize = false, vistaActiva = false, vistaReal = false, existe = false;
    ui::Cursor cursor = ui::Cursor::Default;
    int item = 0;
    std::optional<ui::Size> tamanioVistaTotal;
    imaging::Rect rectSel;
  };
  void GuardarVista(VistaAnterior& vista);
  void RestaurarVista(VistaAnterior& vista);
  std::unique_ptr<VistaAnterior> vistaAnterior_;
  std::future<void> escrituraCaptura_;
  // The preview's size in "Tamaño Total" after a capture that kept that view.
  void MedirVistaTotal(int ancho, int alto, bool mitadPropia);
  // The size the whole-screen captures keep, while a capture of other monitors shows at
  // its own half; none otherwise.
  std::optional<ui::Size> tamanioVistaTotal_;
  // After a capture: the crosshair, the capture-present flag, the view selector enabled.
  void PrepararSeleccion();
  // After an opening: the preview ready for a cut, at real size.
  void MostrarAbierta();
  // The capture sequence: started or stopped (a manual one) by the capture button.
  void AlternarSecuencia();
  // A limited sequence can start: its time fields are numbers, its count at least one and
  // its interval one the timer takes. Otherwise the reason is shown and nothing changes.
  bool PuedeEmpezarLimitada(int& segundosLimite);
  // The sequence's folder is there, made if it was missing; otherwise the user is told.
  bool CarpetaDeSecuencia();
  // A sequence that could not write its file: stopped, as by hand or at its end.
  void DetenerPorFalla();
  void CapturarEnSecuencia();
  // The capture timer stopped and the one-shot captures available again.
  void DetenerSecuencia();
  // A limited sequence at its end: stopped, and the window back.
  void TerminarLimitada();
  void RestaurarVentana();
  void QuitarIcono() { services_.notificationIcon.Remove(); }
  // On the way out: no icon and no key of ours outlive the program, and a recording
  // running is told to end, so its file is finished before the program ends.
  void DevolverIconoYTecla() {
    QuitarIcono();
    services_.captureKey.Release();
    services_.recordKey.Release();
    TerminarGrabacion();
  }
  // Recording.
  void Grabar();
  // The area recorded into a new file until it ends; false when no file could be made
  // (the user told).
  bool GrabarArea(const imaging::Rect& area, std::string& ruta, GrabacionHecha& hecha);
  void DetenerGrabacion();
  // The program is ending: the recording's file is finished now, before the system may
  // end the process, rather than when the run gets back to its loop.
  void TerminarGrabacion();
  record::Recorder* grabadoraEnCurso_ = nullptr;
  // The new file of a recording in the quick-save path's folder; none when none could be
  // made there (the user told why).
  std::string ArchivoDeGrabacion(const char* extension) const;
  void AvisarGrabacion(const GrabacionHecha& hecha, const std::string& ruta);
  // A recording runs while its recorder is there.
  bool Grabando() const { return grabadoraEnCurso_ != nullptr; }
  bool detenerGrabacion_ = false;  // the user's word to stop, given while it ran
  bool enTick_ = false;  // a tick runs (a message box inside it delivers further ticks)
  // The wait before a capture; false when the user cancelled it from the icon. A wait
  // of more than a second shows the icon (or its tip) that says so.
  bool Esperar(int milliseconds);
  bool esperando_ = false;  // a capture waits: no tick, no capture key, the icon cancels
  void PlaceControls();
  void BuildMenus();
  void ConnectHandlers();

  platform::Services& services_;
  capture::Grabber& grabber_;
};

inline TFrmPrinc* FrmPrinc = nullptr;
