// The schedule of a capture sequence: the four counters, the end tests run after each
// capture, and the numbered file names. The timers that drive it belong to the window.
#pragma once
#include <functional>
#include <string>

namespace sequence {

// How a sequence ends: the item of the settings' end-mode group.
enum class Fin { Manual = 0, PorTiempo = 1, PorCantidad = 2 };

// The number of the first file of every sequence.
inline constexpr int kPrimerNumero = 100;

struct Contadores {
  int NumeroCaptura = 0;          // the number in the next file name
  int ImagenesTomadas = 0;        // images of the running count-limited sequence
  int SegundosTranscurridos = 0;  // whole seconds counted by the free-running second timer
  int SegundosLimite = 0;         // the length of a time-limited sequence

  // At every start or stop.
  void Reiniciar();
  // At the start of a limited sequence.
  void EmpezarLimitada(int segundosLimite);
  // A tick of the second timer.
  void Segundo();
  // After each capture: the number moves on, a count-limited sequence counts the image.
  // True when the limited sequence ends with this capture. The count asked for is read
  // only once both counters have moved, so a count that cannot be read leaves the next
  // capture its own number rather than writing over this one.
  bool TrasCaptura(Fin fin, const std::function<int()>& cantidad);
};

// Folder, name, number and extension (with its dot) joined as they stand: the folder ends
// with its separator already.
std::string NombreArchivo(const std::string& carpeta, const std::string& nombre, int numero,
                          const std::string& extension);

// The first number from `numero` up whose name is free (`ocupado` says when it is not),
// so that a sequence never writes over an image already there, an earlier sequence's
// among them.
int PrimerNumeroLibre(int numero, const std::function<bool(int numero)>& ocupado);

// The capture timer counts milliseconds in 32 bits: the longest interval, in seconds.
inline constexpr int kIntervaloMaximo = 2147483647 / 1000;
// An interval the capture timer can take: at least a second, within its range.
constexpr bool IntervaloValido(int segundos) { return segundos >= 1 && segundos <= kIntervaloMaximo; }

// A time limit in seconds.
int SegundosDe(int horas, int minutos, int segundos);

}  // namespace sequence
