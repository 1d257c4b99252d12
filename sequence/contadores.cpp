/*
 * Counts captures and seconds, and tells from them when a sequence is over. Segundo and
 * TrasCaptura move the counters on; Reiniciar sets back the file number and the images but leaves
 * the seconds, which EmpezarLimitada clears as it sets the limit.
 */
#include "contadores.h"

#include <climits>

namespace sequence {

namespace {

// The counters stop at their largest value rather than overflow (sixty-eight years of
// seconds, or as many images).
void Avanzar(int& contador) {
  if (contador < INT_MAX) ++contador;
}

}  // namespace

void Contadores::Reiniciar() {
  ImagenesTomadas = 0;
  NumeroCaptura = kPrimerNumero;
}

void Contadores::EmpezarLimitada(int segundosLimite) {
  SegundosLimite = segundosLimite;
  SegundosTranscurridos = 0;
}

void Contadores::Segundo() { Avanzar(SegundosTranscurridos); }

bool Contadores::TrasCaptura(Fin fin, const std::function<int()>& cantidad) {
  Avanzar(NumeroCaptura);
  switch (fin) {
    case Fin::Manual: return false;
    // At or past the limit, as seconds go by between captures: a limit of 10 also ends at a
    // capture made at 12.
    case Fin::PorTiempo: return SegundosTranscurridos >= SegundosLimite;
    case Fin::PorCantidad: Avanzar(ImagenesTomadas); return cantidad() == ImagenesTomadas;
  }
  return false;
}

std::string NombreArchivo(const std::string& carpeta, const std::string& nombre, int numero,
                          const std::string& extension) {
  return carpeta + nombre + std::to_string(numero) + extension;
}

int PrimerNumeroLibre(int numero, const std::function<bool(int numero)>& ocupado) {
  while (numero < INT_MAX && ocupado(numero)) ++numero;
  return numero;
}

int SegundosDe(int horas, int minutos, int segundos) {
  // The LL factors make the sum 64-bit: 600000 hours reach 2160000000 without overflow and are
  // then cut to INT_MAX.
  const long long total = segundos + minutos * 60LL + horas * 3600LL;
  return total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : static_cast<int>(total);
}

}  // namespace sequence
