// The editor's mark tools: chosen by a button, a menu item or a letter; the mouse and the
// keys over the picture handed to the marks' editing, in picture pixels; their colour and
// width from the pen's dialogs. Each change of the marks is one step of the history.
#include <algorithm>

#include "USel.h"
#include "marks/drawing.h"
#include "ui/scope_exit.h"

using marks::Tool;

std::vector<TFrmSel::HerramientaDeMarca> TFrmSel::Marcadores() {
  // In the tools panel's free places.
  return {{BtnSeleccionar, Seleccionar1, Tool::Select, ui::Key::S, 32, 8},
          {BtnFlecha, Flecha1, Tool::Arrow, ui::Key::F, 56, 8},
          {BtnLinea, Linea1, Tool::Line, ui::Key::L, 80, 8},
          {BtnRectangulo, Rectangulo1, Tool::Rectangle, ui::Key::R, 104, 8},
          {BtnElipse, Elipse1, Tool::Ellipse, ui::Key::E, 128, 8},
          {BtnResaltador, Resaltador1, Tool::Highlighter, ui::Key::M, 56, 32},
          {BtnTexto, Texto1, Tool::Text, ui::Key::T, 80, 32},
          {BtnPaso, Paso1, Tool::Step, ui::Key::N, 104, 32},
          {BtnTapar, Tapar1, Tool::Cover, ui::Key::B, 128, 32},
          {BtnPixelar, Pixelar1, Tool::Pixelate, ui::Key::P, 80, 56}};
}

marks::Editing::Hooks TFrmSel::EnlaceDeMarcas(platform::Services& services) {
  return {[this]() -> const imaging::Picture* {
            return ImgSel.Picture().HasGraphic() ? &ImgSel.Picture().Bitmap() : nullptr;
          },
          {[&text = services.text](const std::string& t, int h) { return text.Draw(t, h); },
           [&random = services.random](std::uint8_t* bytes, std::size_t n) { random.Fill(bytes, n); }},
          [this](marks::Marks antes) { PasoMarcas(std::move(antes)); },
          [this](std::optional<imaging::Rect> area) { MostrarMarcas(area); }};
}

void TFrmSel::ColocarMarcadores() {
  for (const auto& m : Marcadores()) {
    m.button.SetBounds({m.left, m.top, 23, 23});
    m.button.SetHint(m.item.Caption() + " (" + ui::ShortCutText({m.letra}) + ")");
    m.button.GroupIndex = 1;
    m.button.Glyph = [herramienta = m.herramienta](int side) { return GlyphOf(herramienta, side); };
    m.button.OnClick = [this, herramienta = m.herramienta] { ElegirMarcador(herramienta); };
    m.item.OnClick = [this, herramienta = m.herramienta] { ElegirMarcador(herramienta); };
  }
  Marcas1.OnClick = [this] { Marcas1Click(); };
  ImgSel.TakesKeys = true;
  ImgSel.OnDoubleClick = [this](int x, int y) { MarcaDobleClic(x, y); };
  ImgSel.OnKeyDown = [this](ui::Key key, bool shift) { MarcaTecla(key, shift); };
  ImgSel.OnText = [this](const std::string& t) { MarcaTexto(t); };
}

void TFrmSel::Marcas1Click() {
  for (const auto& m : Marcadores()) m.item.SetEnabled(m.button.Enabled());
}

void TFrmSel::ApagarLapiz() {
  ModoLapiz = false;
  SpeedButton10.SetBordered(false);
  ActivarHerramientas();
}

void TFrmSel::SinMarcador() {
  Marcar([&] { Marcado.ChooseNone(); });
  for (const auto& m : Marcadores()) m.button.SetDown(false);
  ImgSel.SetCursor(ui::Cursor::Default);
}

void TFrmSel::ElegirMarcador(Tool herramienta) {
  if (ModoLapiz) ApagarLapiz();  // the pen and the mark tools take turns over the picture
  Marcar([&] { Marcado.Choose(herramienta); });
  for (const auto& m : Marcadores()) m.button.SetDown(m.herramienta == herramienta);
  ImgSel.SetCursor(herramienta == Tool::Select ? ui::Cursor::Default : ui::Cursor::Crosshair);
  ImgSel.TakeKeyboard();
}

void TFrmSel::Marcar(const std::function<void()>& cambio) {
  // However the change ends (a text that cannot be made, no memory for its step), the
  // picture takes text exactly while one is typed: the letters then type, or choose tools.
  const ui::ScopeExit escritura([this] { ImgSel.SetTakesText(Marcado.Typing()); });
  cambio();
}

marks::Point TFrmSel::EnImagen(int x, int y) const {
  const imaging::Picture& imagen = ImgSel.Picture().Bitmap();
  if (!ImgSel.Stretch() || ImgSel.Width() <= 0 || ImgSel.Height() <= 0) return {x, y};
  return {static_cast<int>(static_cast<long long>(x) * imagen.Width() / ImgSel.Width()),
          static_cast<int>(static_cast<long long>(y) * imagen.Height() / ImgSel.Height())};
}

void TFrmSel::PasoMarcas(marks::Marks antes) {
  // The first mark on a picture that cannot hold its colours turns it to 24 bits, in the
  // same step: undo gives the picture back in its own format.
  std::optional<imaging::Picture> imagen;
  if (!marks::TakesMarks(Imagen())) {
    imagen = Imagen();
    ConservandoLapiz([this] { marks::MakeReadyForMarks(Imagen()); });
  }
  NuevoPaso(std::move(imagen), std::move(antes));
}

void TFrmSel::MarcaMouseDown(int x, int y) {
  Marcar([&] { Marcado.Press(EnImagen(x, y)); });
}

void TFrmSel::MarcaMouseMove(ui::HeldButtons held, int x, int y) {
  if (held.left) Marcado.Move(EnImagen(x, y), held.shift);
}

void TFrmSel::MarcaDobleClic(int x, int y) {
  Marcar([&] { Marcado.DoubleClick(EnImagen(x, y)); });
}

void TFrmSel::MarcaTecla(ui::Key key, bool shift) {
  const int paso = shift ? 10 : 1;
  switch (key) {
    case ui::Key::Escape: {
      bool terminado = false;
      Marcar([&] { terminado = Marcado.Escape(); });
      if (!terminado && !ModoLapiz) ElegirMarcador(Tool::Select);
      return;
    }
    case ui::Key::Delete: Marcado.Delete(); return;
    case ui::Key::Left: Marcado.Nudge(-paso, 0); return;
    case ui::Key::Right: Marcado.Nudge(paso, 0); return;
    case ui::Key::Up: Marcado.Nudge(0, -paso); return;
    case ui::Key::Down: Marcado.Nudge(0, paso); return;
    default: return;
  }
}

void TFrmSel::MarcaTexto(const std::string& tecleado) {
  if (tecleado == "\b") {
    Marcado.Backspace();
  } else if (tecleado == "\x16") {
    if (!Marcado.Typing()) return;
    std::string pegado = clipboard_.Text().value_or("");
    pegado.erase(std::remove(pegado.begin(), pegado.end(), '\r'), pegado.end());
    Marcado.Type(pegado);
  } else {
    Marcado.Type(tecleado);
  }
}

void TFrmSel::AplicarGrosor(int ancho) {
  if (!Marcado.Chosen()) {
    Superficie().SetPenWidth(ancho);
    return;
  }
  Marcado.SetWidth(ancho);
}
