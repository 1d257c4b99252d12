/*
 * Keeps a component registered with its form while it lives; its peer goes first.
 */
#include "component.h"

#include "form.h"

namespace ui {

Component::Component(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {
  owner_.AddComponent(this);
}

Component::~Component() {
  peer_.reset();
  owner_.RemoveComponent(this);
}

}  // namespace ui
