// The picture formats, in the order of the main window's format selector: what the file
// dialogs filter by, what Save As proposes, and how a picture is written in each. A new
// format is one more line of the table.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "imaging/picture.h"

struct FormatoImagen {
  const char* extension;  // with the dot, as the sequence's file names end
  const char* otraExtension;  // another name ending that holds this format, or null
  const char* filtro;     // "Description|*.ext|..." of the file dialogs
  void (*escribir)(const std::string& path, const imaging::Picture& picture);
  imaging::Picture (*decodificar)(std::span<const std::uint8_t> file);
  // Save As's default extension, without the dot.
  std::string ExtensionPorOmision() const { return extension + 1; }
};

// The items of `RgFormato`.
inline constexpr int kFormatoBmp = 0, kFormatoJpg = 1, kFormatoPng = 2;

// The format of an item of the selector.
const FormatoImagen& FormatoDe(int item);
// The format a file name asks for by its ending (".bmp", ".jpg", ".jpeg", ".png", in any
// case), or null when it ends in none of them.
const FormatoImagen* FormatoDelNombre(const std::string& path);
// What a file of that name is written in: the format its ending asks for, else the one
// chosen. A name that ends in one of ours always holds that format.
const FormatoImagen& FormatoParaArchivo(const std::string& path, int elegido);
// The path with its ending replaced by the format's, when it ends in one of ours;
// unchanged otherwise.
std::string ConExtensionDe(const std::string& path, const FormatoImagen& formato);
