/*
 * A press runs OnClick, then hands a nonzero ModalResult to the enclosing form; a throwing handler
 * skips that.
 */
#include "button.h"

#include "form.h"

namespace ui {

void Button::Click() {
  if (!Enabled()) return;
  Dispatch([&] {
    if (OnClick) OnClick();
    if (ModalResult != 0)
      for (Control* c = Parent(); c; c = c->Parent())
        if (auto* form = dynamic_cast<Form*>(c)) form->SetModalResult(ModalResult);
  });
}

}  // namespace ui
