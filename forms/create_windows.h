// The program's start: the application's title and the ten windows in their order.
#pragma once
#include "capture/grabber.h"
#include "platform/services.h"
#include "ui/application.h"

void CrearVentanas(ui::Application& application, platform::Services& services, capture::Grabber& grabber);
