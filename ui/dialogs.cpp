#include "dialogs.h"

#include "application.h"

namespace ui {

bool FileDialog::Execute() { return Application::Instance().GetBackend().Execute(*this); }

bool ColorDialog::Execute() { return Application::Instance().GetBackend().Execute(*this); }

}  // namespace ui
