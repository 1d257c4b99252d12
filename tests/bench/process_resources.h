// What the process holds of the system: GDI and USER objects, kernel handles and private
// memory. Where the system gives a figure (GetGuiResources, GetProcessHandleCount) it is
// taken; where it gives nothing, as under Wine, the objects are counted by asking for each
// handle value in turn, and private memory is summed over the address space. Each figure
// says where it came from, so a table never mixes the two without saying so.
#pragma once

#include <cstddef>
#include <string>

struct ResourceFigure {
  unsigned long long value = 0;
  bool counted = false;  // true when counted here, false when the system's own figure

  std::string Text() const { return std::to_string(value) + (counted ? " (counted)" : ""); }
};

struct ProcessResources {
  ResourceFigure gdi, user, handles, privateKb;
  std::size_t workingSetKb, committedKb;  // what the system has of the process in memory, and committed
};

ProcessResources MeasureProcessResources();
