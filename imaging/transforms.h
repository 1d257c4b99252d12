// The editor's geometric transforms. Each builds its result in a working picture and
// assigns it to the target at the end, so source and target may be the same picture.
#pragma once
#include <functional>

#include "picture.h"

namespace imaging {

// Called once for each row of the source as a quarter turn goes, so that the caller can
// let pending window messages through while a long turn runs.
using RowDone = std::function<void()>;

// Results in device format, holding the colours read from the source.
void EspejoHorizontal(const Picture& source, Picture& target);
void EspejoVertical(const Picture& source, Picture& target);
void Rotar90Izquierda(const Picture& source, Picture& target, const RowDone& rowDone = {});
void Rotar90Derecha(const Picture& source, Picture& target, const RowDone& rowDone = {});

// Turns about the centre by `degrees` (positive: anticlockwise on screen), keeping the
// source's size and pixel format; what comes from outside the source is black. The
// arithmetic is in extended precision, rounding halves to even. A format without a name
// fails with "Invalid pixel format".
void RotarGrados(const Picture& source, Picture& result, double degrees);
// The same in a given number of bands of rows at once (0: as many as the size and the
// processor's cores call for, which is what RotarGrados does). The result never depends
// on the bands.
void RotarGradosEnBandas(const Picture& source, Picture& result, double degrees, int bands);

}  // namespace imaging
