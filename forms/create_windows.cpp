#include "create_windows.h"

#include "UAbout.h"
#include "UAgrade.h"
#include "UCapCon.h"
#include "UCar.h"
#include "UDlgGrados.h"
#include "UDlgTamanio.h"
#include "UGrabacion.h"
#include "UPrinc.h"
#include "URota.h"
#include "USel.h"
#include "UTrazo.h"
#include "history/history.h"

void CrearVentanas(ui::Application& application, platform::Services& services, capture::Grabber& grabber) {
  application.SetTitle("Kelvora");
  // The editor copies the main window's quick-save path when made: the main window first.
  application.CreateForm(FrmPrinc, services, grabber);
  application.CreateForm(FrmSel, services, history::BudgetFor(services.memory.PhysicalBytes()));
  application.CreateForm(FrmTamanio);
  application.CreateForm(FrmAbout);
  application.CreateForm(FrmCapCon);
  application.CreateForm(FrmGrados);
  application.CreateForm(FrmCarpeta, services.folderTree);
  application.CreateForm(FrmRota);
  application.CreateForm(FrmTrazo);
  application.CreateForm(FrmAgrade);
  application.CreateForm(FrmGrabacion);
  // Its messages name the keys: once every window is there to answer them.
  FrmPrinc->RegistrarTeclaCaptura();
  FrmPrinc->RegistrarTeclaGrabacion();
}
