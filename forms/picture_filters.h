// The file-dialog filters of the two picture kinds, shared by opening and saving.
#pragma once

inline constexpr char kFiltroBmp[] = "Bitmaps (*.bmp)|*.bmp";
inline constexpr char kFiltroJpg[] =
    "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";
