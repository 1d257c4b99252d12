#include "repaint_batch.h"

#include <algorithm>
#include <utility>
#include <vector>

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
  if (--depth > 0) return;
  // A repaint may itself ask for one (a peer that resizes): those run in this loop too.
  while (!pending.empty()) {
    Pending next = std::move(pending.front());
    pending.erase(pending.begin());
    next.repaint();
  }
}

void RequestRepaint(const void* owner, std::function<void()> repaint) {
  if (depth == 0) {
    repaint();
    return;
  }
  const bool asked = std::any_of(pending.begin(), pending.end(), [owner](const Pending& p) { return p.owner == owner; });
  if (!asked) pending.push_back({owner, std::move(repaint)});
}

void ForgetRepaint(const void* owner) {
  std::erase_if(pending, [owner](const Pending& p) { return p.owner == owner; });
}

}  // namespace ui
