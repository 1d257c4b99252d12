// The editor's picture as it is shown and saved with its marks: the view drawn over a
// copy of the picture while there are marks, which saves and the clipboard take without
// the selection's handles, and the marks drawn into the picture itself by a command that
// changes its pixels.
#include "USel.h"
#include "marks/drawing.h"

void TFrmSel::MostrarMarcas(const std::optional<imaging::Rect>& area) {
  const marks::Marks visibles = Marcado.Visible();
  if (visibles.empty() || !ImgSel.Picture().HasGraphic()) {
    ImgSel.ShowInstead(nullptr);
    vista_.Clear();
    return;
  }
  const imaging::Picture& imagen = ImgSel.Picture().Bitmap();
  const imaging::Rect todo{0, 0, imagen.Width(), imagen.Height()};
  if (area && vista_.Draw(imagen, visibles, Marcado.Decorate(), *area)) {
    const imaging::Rect dentro = imaging::Intersect(*area, todo);
    if (!dentro.Empty()) ImgSel.ShownChanged(dentro);
    return;
  }
  vista_.Draw(imagen, visibles, Marcado.Decorate());
  ImgSel.ShowInstead(&vista_.Shown());
  ImgSel.ShownChanged(todo);
}

marks::Marks TFrmSel::GrabarMarcas() {
  Marcar([&] { Marcado.Finish(); });
  if (Marcado.All().empty()) return {};
  ConservandoLapiz([this] {
    imaging::Picture& imagen = Imagen();
    marks::MakeReadyForMarks(imagen);
    marks::DrawMarks(imagen, Marcado.All());
  });
  return Marcado.TakeAll();
}

void TFrmSel::ConMarcas(const std::function<void(const imaging::Picture&)>& usar) {
  Marcar([&] { Marcado.Finish(); });
  if (Marcado.All().empty()) {
    usar(ImgSel.Picture().Bitmap());
    return;
  }
  usar(vista_.Plain(ImgSel.Picture().Bitmap(), Marcado.All()));
}
