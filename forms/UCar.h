// The folder browser of the sequence settings ("Buscar Carpeta"): a drive box and the
// folder tree of one drive, as a list from the root down to the current folder with the
// folders inside it. Opening an entry makes it current; the current folder is the result.
#pragma once
#include <string>
#include <vector>

#include "platform/folder_tree.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/list_box.h"

class TFrmCarpeta : public ui::Form {
 public:
  explicit TFrmCarpeta(platform::FolderTree& tree);
  ui::Label Label1;
  ui::ComboBox DriveComboBox1;
  ui::Label Label2;
  ui::ListBox DirectoryListBox1;
  ui::Button Button1;

  void Button1Click() { Close(); }
  // The list's current folder: a drive's root ends with its separator, any other folder
  // without one ("C:\", "C:\Temp").
  const std::string& Carpeta() const { return carpeta_; }
  void AbrirCarpeta(const std::string& carpeta);

 private:
  void Abrir(int entrada);
  void ElegirUnidad();
  void Listar();

  platform::FolderTree& tree_;
  std::string carpeta_;
  std::vector<std::string> rutas_;  // the folder of each entry of the list
};

inline TFrmCarpeta* FrmCarpeta = nullptr;
