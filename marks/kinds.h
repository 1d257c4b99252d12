// What each kind of mark is, in one table: how it is dragged out, what of its look the
// user can change, how a click finds it and what is made for it once it is placed. The
// tools over the picture are selecting and one per kind, in the menu's order.
#pragma once
#include <array>
#include <cstddef>
#include <optional>

namespace marks {

enum class Kind { Arrow, Line, Rectangle, Ellipse, Highlighter, Text, Step, Cover, Pixelate };

enum class Tool { Select, Arrow, Line, Rectangle, Ellipse, Highlighter, Text, Step, Cover, Pixelate };

// Dragged from a start to an end (resized by them); dragged out as a rectangle (resized
// by its corners); placed at a point (moved only).
enum class Shape { Stroke, Box, Anchor };

// What a click takes: its own shape (a line or an outline, a few pixels either side; a
// disc), or all that it covers.
enum class Hit { Shape, Extent };

// What is made once for the mark where it is placed (see preparation.h).
enum class Made { Nothing, Text, Number, Blocks };

struct KindFacts {
  Kind kind;
  Tool tool;
  Shape shape;
  bool drawsWidth;   // the width changes how it looks (for a text and a disc, their size)
  bool drawsColour;  // a pixelation shows the picture's colours, none of its own
  Hit hit;
  Made made;
};

inline constexpr std::array<KindFacts, 9> kKinds{{
    {Kind::Arrow, Tool::Arrow, Shape::Stroke, true, true, Hit::Shape, Made::Nothing},
    {Kind::Line, Tool::Line, Shape::Stroke, true, true, Hit::Shape, Made::Nothing},
    {Kind::Rectangle, Tool::Rectangle, Shape::Box, true, true, Hit::Shape, Made::Nothing},
    {Kind::Ellipse, Tool::Ellipse, Shape::Box, true, true, Hit::Shape, Made::Nothing},
    {Kind::Highlighter, Tool::Highlighter, Shape::Box, false, true, Hit::Extent, Made::Nothing},
    {Kind::Text, Tool::Text, Shape::Anchor, true, true, Hit::Extent, Made::Text},
    {Kind::Step, Tool::Step, Shape::Anchor, true, true, Hit::Shape, Made::Number},
    {Kind::Cover, Tool::Cover, Shape::Box, false, true, Hit::Extent, Made::Nothing},
    {Kind::Pixelate, Tool::Pixelate, Shape::Box, false, false, Hit::Extent, Made::Blocks},
}};

constexpr const KindFacts& FactsOf(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// The kind a tool draws; none for selecting.
constexpr std::optional<Kind> KindOf(Tool tool) {
  for (const KindFacts& facts : kKinds)
    if (facts.tool == tool) return facts.kind;
  return std::nullopt;
}

constexpr bool IsBox(Kind kind) { return FactsOf(kind).shape == Shape::Box; }
constexpr bool IsStroke(Kind kind) { return FactsOf(kind).shape == Shape::Stroke; }

static_assert([] {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  return true;
}(), "the table is in the kinds' order");

}  // namespace marks
