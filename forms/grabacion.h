// A recording's run: the area grabbed at the rate chosen, each frame handed to the
// recorder with its time since the first, until the user stops it, what is recorded goes
// away or the file can take no more. The grabs keep to the rate's ticks: a grab that
// took longer than a tick lets the ticks it covered go, rather than bunching frames up.
#pragma once
#include <cstdint>
#include <string>

#include "capture/grabber.h"
#include "imaging/rect.h"
#include "platform/recording.h"
#include "platform/sleeper.h"
#include "record/recorder.h"

struct AjustesGrabacion {
  record::Format formato = record::Format::Gif;
  int cuadros = 15;  // a second
  bool puntero = true;
};

struct GrabacionHecha {
  record::Recorded grabado;
  std::int64_t ms = 0;   // from the first grab to the end
  int grabados = 0;      // frames grabbed and offered
  int saltados = 0;      // ticks let go while a grab took longer
};

// The bar's line after `ms`: "Grabando 0:05", with the hours once there are any.
std::string TiempoDeGrabacion(std::int64_t ms);

// Ended when the marks' button is pressed or the wait is cancelled (the icon, the key).
GrabacionHecha GrabarZona(const imaging::Rect& area, const AjustesGrabacion& ajustes, capture::Grabber& grabber,
                      platform::RecordingMarks& marcas, platform::Sleeper& espera, record::Recorder& grabadora);
