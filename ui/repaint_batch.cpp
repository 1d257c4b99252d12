#include "repaint_batch.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "application.h"

namespace ui {

namespace {

struct Pending {
  const void* owner;
  std::function<void()> repaint;
};

int depth = 0;
std::vector<Pending> pending;

}  // namespace

RepaintBatch::RepaintBatch() { ++depth; }

RepaintBatch::~RepaintBatch() {
  --depth;
  FlushRepaints();
}

void RequestRepaint(const void* owner, std::function<void()> repaint) {
  if (depth == 0) {
    repaint();
    return;
  }
  const bool asked = std::any_of(pending.begin(), pending.end(), [owner](const Pending& p) { return p.owner == owner; });
  if (!asked) pending.push_back({owner, std::move(repaint)});
}

void FlushRepaints() {
  // Taken out first: a repaint that asks for another one (a peer that resizes) queues it
  // anew, or runs it at once outside every batch.
  std::vector<Pending> now = std::exchange(pending, {});
  for (Pending& p : now) {
    try {
      p.repaint();
    } catch (const std::exception& failure) {
      // Never out of here: this runs while a handler's failure may be unwinding.
      if (Application::Exists()) Application::Instance().HandleException(failure);
    }
  }
}

void ForgetRepaint(const void* owner) {
  std::erase_if(pending, [owner](const Pending& p) { return p.owner == owner; });
}

}  // namespace ui
