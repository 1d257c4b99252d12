// The editor's marks at work: choosing a tool by its button, its menu item or its letter;
// drawing, selecting, moving, resizing, nudging and deleting marks with the mouse and the
// keys; typing a text; their colour and width. Each change of the marks is one step of
// the history.
#include <algorithm>

#include "USel.h"
#include "UTrazo.h"
#include "marks/drawing.h"

namespace {

constexpr int kHolgura = 4;      // how near a mark's thin edge a click takes it, in pixels
constexpr int kHolguraAsa = 5;   // and a handle

using marks::Kind;

Kind KindOf(TFrmSel::Marcador m) {
  switch (m) {
    case TFrmSel::Marcador::Flecha: return Kind::Arrow;
    case TFrmSel::Marcador::Linea: return Kind::Line;
    case TFrmSel::Marcador::Rectangulo: return Kind::Rectangle;
    case TFrmSel::Marcador::Elipse: return Kind::Ellipse;
    case TFrmSel::Marcador::Resaltador: return Kind::Highlighter;
    case TFrmSel::Marcador::Texto: return Kind::Text;
    case TFrmSel::Marcador::Paso: return Kind::Step;
    case TFrmSel::Marcador::Tapar: return Kind::Cover;
    default: return Kind::Pixelate;
  }
}

// The last character of a UTF-8 text taken off.
void SinUltimo(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

std::vector<TFrmSel::HerramientaDeMarca> TFrmSel::Marcadores() {
  // In the tools panel's free places.
  return {{BtnSeleccionar, Seleccionar1, Marcador::Seleccionar, ui::Key::S, Herramienta::Seleccionar, 32, 8},
          {BtnFlecha, Flecha1, Marcador::Flecha, ui::Key::F, Herramienta::Flecha, 56, 8},
          {BtnLinea, Linea1, Marcador::Linea, ui::Key::L, Herramienta::Linea, 80, 8},
          {BtnRectangulo, Rectangulo1, Marcador::Rectangulo, ui::Key::R, Herramienta::Rectangulo, 104, 8},
          {BtnElipse, Elipse1, Marcador::Elipse, ui::Key::E, Herramienta::Elipse, 128, 8},
          {BtnResaltador, Resaltador1, Marcador::Resaltador, ui::Key::M, Herramienta::Resaltador, 56, 32},
          {BtnTexto, Texto1, Marcador::Texto, ui::Key::T, Herramienta::Texto, 80, 32},
          {BtnPaso, Paso1, Marcador::Paso, ui::Key::N, Herramienta::Paso, 104, 32},
          {BtnTapar, Tapar1, Marcador::Tapar, ui::Key::B, Herramienta::Tapar, 128, 32},
          {BtnPixelar, Pixelar1, Marcador::Pixelar, ui::Key::P, Herramienta::Pixelar, 80, 56}};
}

void TFrmSel::ColocarMarcadores() {
  for (const auto& m : Marcadores()) {
    m.button.SetBounds({m.left, m.top, 23, 23});
    m.button.SetHint(m.item.Caption() + " (" + ui::ShortCutText({m.letra}) + ")");
    m.button.GroupIndex = 1;
    m.button.Glyph = [glyph = m.glyph](int side) { return GlyphOf(glyph, side); };
    m.button.OnClick = [this, marcador = m.marcador] { ElegirMarcador(marcador); };
    m.item.OnClick = [this, marcador = m.marcador] { ElegirMarcador(marcador); };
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
  TerminarTexto();
  ModoMarca.reset();
  for (const auto& m : Marcadores()) m.button.SetDown(false);
  ImgSel.SetCursor(ui::Cursor::Default);
  Elegida.reset();
  MostrarMarcas();
}

void TFrmSel::ElegirMarcador(Marcador marcador) {
  TerminarTexto();
  TerminarArrastre();
  if (ModoLapiz) ApagarLapiz();  // the pen and the mark tools take turns over the picture
  ModoMarca = marcador;
  for (const auto& m : Marcadores()) m.button.SetDown(m.marcador == marcador);
  if (marcador != Marcador::Seleccionar) Elegida.reset();
  ImgSel.SetCursor(marcador == Marcador::Seleccionar ? ui::Cursor::Default : ui::Cursor::Crosshair);
  MostrarMarcas();
  ImgSel.TakeKeyboard();
}

marks::Point TFrmSel::EnImagen(int x, int y) const {
  const imaging::Picture& imagen = ImgSel.Picture().Bitmap();
  if (!ImgSel.Stretch() || ImgSel.Width() <= 0 || ImgSel.Height() <= 0) return {x, y};
  return {static_cast<int>(static_cast<long long>(x) * imagen.Width() / ImgSel.Width()),
          static_cast<int>(static_cast<long long>(y) * imagen.Height() / ImgSel.Height())};
}

void TFrmSel::Preparar(marks::Mark& marca, std::size_t debajo) {
  // A pixelation is made from what shows under it, covers and all: made from the
  // picture alone, it would show in blocks what a cover below it hides.
  const marks::Marks abajo(Marcas.begin(), Marcas.begin() + static_cast<std::ptrdiff_t>(std::min(debajo, Marcas.size())));
  marks::Prepare(marca, ImgSel.Picture().Bitmap(), abajo, makers_);
}

void TFrmSel::Preparar(marks::Mark& marca) { Preparar(marca, Marcas.size()); }

void TFrmSel::CambiarMarca(std::size_t i, const std::function<void(marks::Mark&)>& cambio) {
  // Made on a copy: a change that cannot be made (no memory for its text) leaves the mark
  // as it was, and one that changes nothing is no step.
  marks::Mark cambiada = Marcas[i];
  cambio(cambiada);
  if (marks::SameLook(cambiada, Marcas[i])) return;
  Preparar(cambiada, i);
  marks::Marks antes = Marcas;
  const imaging::Rect donde = marks::Extent(Marcas[i]);
  Marcas[i] = std::move(cambiada);
  PasoMarcas(std::move(antes));
  MarcaCambia(donde, marks::Extent(Marcas[i]));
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
  if (!ImgSel.Picture().HasGraphic() || !ModoMarca) return;
  const marks::Point p = EnImagen(x, y);
  if (escrito_) {
    // A click beside the text ends it, and does nothing more.
    if (marks::Hits(*escrito_, p, kHolgura)) return;
    TerminarTexto();
    return;
  }
  const Marcador m = *ModoMarca;
  if (m == Marcador::Seleccionar) {
    asa_.reset();
    if (Elegida) asa_ = marks::HandleAt(Marcas[*Elegida], p, kHolguraAsa);
    if (!asa_) Elegida = marks::MarkAt(Marcas, p, kHolgura);
    if (Elegida) {
      antesDeArrastrar_ = Marcas;
      agarre_ = p;
      arrastrada_ = false;
    }
    MostrarMarcas();
    return;
  }
  marks::Mark marca;
  marca.kind = KindOf(m);
  marca.from = marca.to = p;
  marca.colour = m == Marcador::Resaltador ? ColorResaltador : ColorMarca;
  marca.width = GrosorMarca;
  if (m == Marcador::Texto) {
    Preparar(marca);
    escrito_ = std::move(marca);
    ImgSel.SetTakesText(true);
    MostrarMarcas();
  } else if (m == Marcador::Paso) {
    marca.number = marks::NextNumber(Marcas);
    Preparar(marca);
    marks::Marks antes = Marcas;
    Marcas.push_back(std::move(marca));
    PasoMarcas(std::move(antes));
    MostrarMarcas();
  } else {
    trazada_ = std::move(marca);
  }
}

void TFrmSel::MarcaMouseMove(ui::HeldButtons held, int x, int y) {
  if (!held.left) return;
  const marks::Point p = EnImagen(x, y);
  if (trazada_) {
    const imaging::Rect antes = marks::Extent(*trazada_);
    trazada_->to = held.shift ? marks::Constrained(trazada_->kind, trazada_->from, p) : p;
    MarcaCambia(antes, marks::Extent(*trazada_));
  } else if (antesDeArrastrar_ && Elegida) {
    const marks::Mark& original = (*antesDeArrastrar_)[*Elegida];
    marks::Mark& marca = Marcas[*Elegida];
    const imaging::Rect antes = marks::Extent(marca);
    if (asa_) {
      const marks::Point fijo = marks::OppositeHandle(original, *asa_);
      marca = marks::WithHandle(original, *asa_, held.shift ? marks::Constrained(marca.kind, fijo, p) : p);
    } else {
      marca = marks::Moved(original, p.x - agarre_.x, p.y - agarre_.y);
    }
    arrastrada_ = arrastrada_ || p != agarre_;
    MarcaCambia(antes, marks::Extent(marca));
  }
}

void TFrmSel::MarcaMouseUp() { TerminarArrastre(); }

void TFrmSel::TerminarArrastre() {
  if (trazada_) {
    marks::Mark marca = std::move(*trazada_);
    trazada_.reset();
    if (!marks::IsEmpty(marca)) {
      Preparar(marca);
      marks::Marks antes = Marcas;
      Marcas.push_back(std::move(marca));
      PasoMarcas(std::move(antes));
    }
    MostrarMarcas();
  } else if (antesDeArrastrar_) {
    marks::Marks antes = std::move(*antesDeArrastrar_);
    antesDeArrastrar_.reset();
    if (!arrastrada_ || !Elegida) return;
    const std::size_t i = *Elegida;
    // Back where it began, or resized to nothing: no step, the mark as it was.
    if (marks::SameLook(Marcas[i], antes[i]) || marks::IsEmpty(Marcas[i])) {
      Marcas = std::move(antes);
      MostrarMarcas();
      return;
    }
    // A pixelation moved or resized hides what is now under it. Made on a copy: where it
    // cannot be made, the move is undone.
    marks::Mark movida = Marcas[i];
    Marcas[i] = antes[i];
    Preparar(movida, i);
    Marcas[i] = std::move(movida);
    PasoMarcas(std::move(antes));
    MostrarMarcas();
  }
}

void TFrmSel::MarcaDobleClic(int x, int y) {
  if (ModoMarca != Marcador::Seleccionar) return;
  const std::optional<std::size_t> i = marks::MarkAt(Marcas, EnImagen(x, y), kHolgura);
  if (!i || Marcas[*i].kind != Kind::Text) return;
  antesDeArrastrar_.reset();
  reescrita_ = i;
  escrito_ = Marcas[*i];
  Elegida.reset();
  ImgSel.SetTakesText(true);
  MostrarMarcas();
}

void TFrmSel::MarcaTecla(ui::Key key, bool shift) {
  if (key == ui::Key::Escape) {
    if (escrito_) {
      TerminarTexto();
      return;
    }
    if (!ModoLapiz) ElegirMarcador(Marcador::Seleccionar);
    return;
  }
  if (escrito_ || !Elegida || trazada_ || antesDeArrastrar_) return;
  const std::size_t i = *Elegida;
  const int paso = shift ? 10 : 1;
  int dx = 0, dy = 0;
  switch (key) {
    case ui::Key::Delete: {
      marks::Marks antes = Marcas;
      Marcas.erase(Marcas.begin() + static_cast<std::ptrdiff_t>(i));
      Elegida.reset();
      PasoMarcas(std::move(antes));
      MostrarMarcas();
      return;
    }
    case ui::Key::Left: dx = -paso; break;
    case ui::Key::Right: dx = paso; break;
    case ui::Key::Up: dy = -paso; break;
    case ui::Key::Down: dy = paso; break;
    default: return;
  }
  CambiarMarca(i, [dx, dy](marks::Mark& m) { m = marks::Moved(std::move(m), dx, dy); });
}

void TFrmSel::MarcaTexto(const std::string& tecleado) {
  if (!escrito_) return;
  const imaging::Rect antes = marks::Extent(*escrito_);
  if (tecleado == "\b") {
    SinUltimo(escrito_->text);
  } else if (tecleado == "\x16") {
    std::string pegado = clipboard_.Text().value_or("");
    pegado.erase(std::remove(pegado.begin(), pegado.end(), '\r'), pegado.end());
    escrito_->text += pegado;
  } else {
    escrito_->text += tecleado;
  }
  Preparar(*escrito_);
  MarcaCambia(antes, marks::Extent(*escrito_));
}

void TFrmSel::TerminarTexto() {
  if (!escrito_) return;
  marks::Mark marca = std::move(*escrito_);
  escrito_.reset();
  ImgSel.SetTakesText(false);
  const std::optional<std::size_t> reescrita = std::exchange(reescrita_, std::nullopt);
  marks::Marks antes = Marcas;
  if (reescrita) {
    if (marks::SameLook(marca, Marcas[*reescrita])) {
      MostrarMarcas();
      return;
    }
    if (marca.text.empty()) {
      Marcas.erase(Marcas.begin() + static_cast<std::ptrdiff_t>(*reescrita));
    } else {
      Marcas[*reescrita] = std::move(marca);
    }
  } else if (!marks::IsEmpty(marca)) {
    Marcas.push_back(std::move(marca));
  } else {
    MostrarMarcas();
    return;
  }
  PasoMarcas(std::move(antes));
  MostrarMarcas();
}

void TFrmSel::AplicarGrosor(int ancho) {
  if (!ModoMarca) {
    Superficie().SetPenWidth(ancho);
    return;
  }
  // A mark wider than this is no mark: a picture, and a text taller than any screen.
  constexpr int kGrosorMaximo = 200;
  GrosorMarca = std::clamp(ancho, 1, kGrosorMaximo);
  CambiarEscrito([this](marks::Mark& m) { m.width = GrosorMarca; });
  if (Elegida) CambiarMarca(*Elegida, [this](marks::Mark& m) { m.width = GrosorMarca; });
}

imaging::Colour& TFrmSel::ColorElegido() {
  const bool resaltador = ModoMarca == Marcador::Resaltador ||
                          (ModoMarca == Marcador::Seleccionar && Elegida && Marcas[*Elegida].kind == Kind::Highlighter);
  return resaltador ? ColorResaltador : ColorMarca;
}

void TFrmSel::ColorDeMarcas(imaging::Colour color) {
  ColorElegido() = color;
  CambiarEscrito([color](marks::Mark& m) { m.colour = color; });
  if (Elegida) CambiarMarca(*Elegida, [color](marks::Mark& m) { m.colour = color; });
}

void TFrmSel::CambiarEscrito(const std::function<void(marks::Mark&)>& cambio) {
  if (!escrito_) return;
  marks::Mark cambiado = *escrito_;
  cambio(cambiado);
  Preparar(cambiado);
  const imaging::Rect antes = marks::Extent(*escrito_);
  escrito_ = std::move(cambiado);
  MarcaCambia(antes, marks::Extent(*escrito_));
}
