// The editor's picture as it is shown and saved with its marks: drawn over a copy of the
// picture while there are marks (only the strips a change touches drawn again), which the
// saves and the clipboard take as it is shown, and drawn into the picture itself by a
// command that changes its pixels.
#include <algorithm>

#include "USel.h"
#include "marks/drawing.h"
#include "ui/scope_exit.h"

namespace {

const imaging::Colour kSeleccion = imaging::MakeColour(0, 120, 215);
constexpr int kAsa = 3;  // a handle reaches this far from its point

// An outline of single pixels, only inside `clip`.
void Contorno(imaging::Picture& p, const imaging::Rect& r, imaging::Colour c, const imaging::Rect& clip) {
  const auto put = [&](int x, int y) {
    if (clip.Contains(x, y)) p.SetPixel(x, y, c);
  };
  for (int x = r.left; x < r.right; ++x) put(x, r.top), put(x, r.bottom - 1);
  for (int y = r.top; y < r.bottom; ++y) put(r.left, y), put(r.right - 1, y);
}

void Relleno(imaging::Picture& p, const imaging::Rect& r, imaging::Colour c, const imaging::Rect& clip) {
  for (int y = std::max(r.top, clip.top); y < std::min(r.bottom, clip.bottom); ++y)
    for (int x = std::max(r.left, clip.left); x < std::min(r.right, clip.right); ++x) p.SetPixel(x, y, c);
}

}  // namespace

marks::Marks TFrmSel::Visibles() const {
  marks::Marks visibles;
  visibles.reserve(Marcas.size() + 2);
  for (std::size_t i = 0; i < Marcas.size(); ++i)
    if (i != reescrita_) visibles.push_back(Marcas[i]);
  if (trazada_) visibles.push_back(*trazada_);
  if (escrito_) visibles.push_back(*escrito_);
  return visibles;
}

void TFrmSel::Decorar(const imaging::Rect& area) {
  // The selected mark's frame and handles; the place of the text being typed; the
  // rectangle of a pixelation being dragged out. Shown only, never saved.
  if (Elegida && *Elegida < Marcas.size()) {
    const marks::Mark& m = Marcas[*Elegida];
    Contorno(vista_, marks::Extent(m).Grown(1), kSeleccion, area);
    for (const marks::Point& h : marks::Handles(m)) {
      const imaging::Rect asa{h.x - kAsa, h.y - kAsa, h.x + kAsa + 1, h.y + kAsa + 1};
      Relleno(vista_, asa, imaging::kWhite, area);
      Contorno(vista_, asa, kSeleccion, area);
    }
  }
  if (escrito_) {
    const imaging::Rect r = marks::Extent(*escrito_);
    const imaging::Rect caja{r.left - 2, r.top - 1, std::max(r.right, r.left + 2) + 2,
                             std::max(r.bottom, r.top + marks::TextHeight(escrito_->width)) + 1};
    Contorno(vista_, caja, kSeleccion, area);
  }
  if (trazada_ && trazada_->kind == marks::Kind::Pixelate) Contorno(vista_, marks::Area(*trazada_), kSeleccion, area);
}

void TFrmSel::MostrarMarcas() {
  const bool nada = Marcas.empty() && !trazada_ && !escrito_;
  if (nada || !ImgSel.Picture().HasGraphic()) {
    Elegida.reset();
    ImgSel.ShowInstead(nullptr);
    vista_ = imaging::Picture();
    return;
  }
  if (Elegida && *Elegida >= Marcas.size()) Elegida.reset();
  vista_ = ImgSel.Picture().Bitmap();
  marks::MakeReadyForMarks(vista_);
  marks::DrawMarks(vista_, Visibles());
  const imaging::Rect todo{0, 0, vista_.Width(), vista_.Height()};
  Decorar(todo);
  ImgSel.ShowInstead(&vista_);
  ImgSel.ShownChanged(todo);
}

void TFrmSel::MostrarMarcas(const imaging::Rect& area) {
  const imaging::Picture& imagen = ImgSel.Picture().Bitmap();
  // Drawn anew from the picture, where it can be copied as it is; otherwise as a whole.
  if (vista_.Empty() || vista_.Width() != imagen.Width() || vista_.Height() != imagen.Height() ||
      vista_.GetLayout() != imagen.GetLayout()) {
    MostrarMarcas();
    return;
  }
  const imaging::Rect dentro = imaging::Intersect(area, {0, 0, vista_.Width(), vista_.Height()});
  if (dentro.Width() == 0) return;
  vista_.CopyRect(dentro, imagen, dentro);
  marks::DrawMarks(vista_, Visibles(), dentro);
  Decorar(dentro);
  ImgSel.ShownChanged(dentro);
}

void TFrmSel::MarcaCambia(const imaging::Rect& antes, const imaging::Rect& despues) {
  // The handles and the frame reach a little beyond what the mark draws. A move of a few
  // pixels overlaps itself: drawn once, as one.
  const imaging::Rect a = antes.Grown(kAsa + 2), b = despues.Grown(kAsa + 2);
  if (imaging::Intersect(a, b).Width() > 0) {
    MostrarMarcas(imaging::Union(a, b));
  } else {
    MostrarMarcas(a);
    MostrarMarcas(b);
  }
}

marks::Marks TFrmSel::GrabarMarcas() {
  TerminarTexto();
  TerminarArrastre();
  if (Marcas.empty()) return {};
  ConservandoLapiz([this] {
    imaging::Picture& imagen = Imagen();
    marks::MakeReadyForMarks(imagen);
    marks::DrawMarks(imagen, Marcas);
  });
  marks::Marks grabadas = std::move(Marcas);
  Marcas.clear();
  Elegida.reset();
  MostrarMarcas();
  return grabadas;
}

void TFrmSel::ConMarcas(const std::function<void(const imaging::Picture&)>& usar) {
  TerminarTexto();
  TerminarArrastre();
  if (Marcas.empty()) {
    usar(ImgSel.Picture().Bitmap());
    return;
  }
  // What is shown is the picture with its marks drawn in (every change draws again what
  // it touches, from the picture), but for the selection's frame and handles: those come
  // off for the save, and back after it, however it ends.
  if (vista_.Empty()) MostrarMarcas();
  const std::optional<std::size_t> elegida = std::exchange(Elegida, std::nullopt);
  const imaging::Rect marco = elegida ? marks::Extent(Marcas[*elegida]).Grown(kAsa + 2) : imaging::Rect{};
  MostrarMarcas(marco);
  const ui::ScopeExit devuelto([&] {
    Elegida = elegida;
    MostrarMarcas(marco);
  });
  usar(vista_);
}
