// The small pictures of the editor's tool buttons, drawn in code at any size: a square of
// `side` pixels (16 at 100 % display scaling), on the colour that is left out when the
// picture is drawn (the button's face shows there).
#pragma once
#include "imaging/picture.h"
#include "marks/kinds.h"

enum class Herramienta {
  Encuadrar, Duplicar, Reducir, Lapiz, GrosorLapiz, ColorLapiz,
  BlancoNegro, Grises, Colores256, Negativo, EspejoHorizontal, EspejoVertical,
  Rotar90Izquierda, Rotar90Derecha, RotarGrados,
};

inline constexpr int kGlyphDesignSide = 16;
inline constexpr imaging::Colour kGlyphClear = imaging::MakeColour(255, 0, 255);

imaging::Picture GlyphOf(Herramienta tool, int side = kGlyphDesignSide);
// The mark tools' pictures.
imaging::Picture GlyphOf(marks::Tool tool, int side = kGlyphDesignSide);

// A 24-bit picture all of the left-out colour, to draw a tool picture on.
imaging::Picture GlyphCanvas(int width, int height);
