/*
 * Runs each dialog in the backend after FlushRepaints, inside a ModalScope that keeps Answering()
 * true meanwhile; an Application must exist.
 */
#include "dialogs.h"

#include "application.h"
#include "repaint_batch.h"

namespace ui {

bool FileDialog::Execute() {
  FlushRepaints();
  const Application::ModalScope modal;
  return Application::Instance().GetBackend().Execute(*this);
}

bool ColorDialog::Execute() {
  FlushRepaints();
  const Application::ModalScope modal;
  return Application::Instance().GetBackend().Execute(*this);
}

}  // namespace ui
