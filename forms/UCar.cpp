#include "UCar.h"

#include <algorithm>
#include <cctype>

#include "platform/folders.h"

namespace {

constexpr char kSeparador = platform::kPathSeparator;

// "C:\Temp\Capturas" into "C:\", "C:\Temp", "C:\Temp\Capturas".
std::vector<std::string> Camino(const std::string& carpeta) {
  std::vector<std::string> camino;
  const std::size_t raiz = carpeta.find(kSeparador);
  if (raiz == std::string::npos) return {carpeta};
  camino.push_back(carpeta.substr(0, raiz + 1));
  for (std::size_t at = carpeta.find(kSeparador, raiz + 1); at != std::string::npos;
       at = carpeta.find(kSeparador, at + 1))
    camino.push_back(carpeta.substr(0, at));
  if (carpeta.size() > raiz + 1) camino.push_back(carpeta);
  return camino;
}

std::string Dentro(const std::string& carpeta, const std::string& nombre) {
  return carpeta.back() == kSeparador ? carpeta + nombre : carpeta + kSeparador + nombre;
}

// The name an entry shows: a root as it is, a folder by its last part.
std::string Nombre(const std::string& ruta) {
  const std::size_t at = ruta.rfind(kSeparador);
  return at == std::string::npos || at + 1 == ruta.size() ? ruta : ruta.substr(at + 1);
}

// Whether a folder lies on a drive ("c:\Temp" on "C:\").
bool EnUnidad(const std::string& carpeta, const std::string& unidad) {
  return carpeta.size() >= unidad.size() && std::equal(unidad.begin(), unidad.end(), carpeta.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

TFrmCarpeta::TFrmCarpeta(platform::FolderTree& tree)
    : ui::Form("TFrmCarpeta", "FrmCarpeta", "Buscar Carpeta", ui::BorderStyle::SingleCloseOnly),
      Label1(this, "Label1"),
      DriveComboBox1(this, "DriveComboBox1"),
      Label2(this, "Label2"),
      DirectoryListBox1(this, "DirectoryListBox1"),
      Button1(this, "Button1"),
      tree_(tree) {
  SetClientSize(157, 257);
  Label1.SetBounds({6, 4, 0, 0});
  Label1.SetCaption("Ubicacion:");
  DriveComboBox1.SetBounds({6, 20, 145, 21});
  Label2.SetBounds({6, 46, 0, 0});
  Label2.SetCaption("Directorio:");
  DirectoryListBox1.SetBounds({6, 62, 145, 169});
  DirectoryListBox1.SetItemHeight(16);
  Button1.SetBounds({6, 232, 145, 22});
  Button1.SetCaption("Aceptar");
  Button1.OnClick = [this] { Button1Click(); };
  DirectoryListBox1.OnOpen = [this](int entrada) { Abrir(entrada); };
  // Choosing a drive shows that drive's folders, so that every drive can be reached.
  DriveComboBox1.OnChange = [this] { ElegirUnidad(); };
  AbrirCarpeta(tree_.CurrentFolder());
}

void TFrmCarpeta::AbrirCarpeta(const std::string& carpeta) {
  carpeta_ = carpeta;
  Listar();
}

void TFrmCarpeta::Abrir(int entrada) {
  if (entrada >= 0 && static_cast<std::size_t>(entrada) < rutas_.size()) AbrirCarpeta(rutas_[static_cast<std::size_t>(entrada)]);
}

// The list's own drive chosen again keeps the folder open in it.
void TFrmCarpeta::ElegirUnidad() {
  const int i = DriveComboBox1.ItemIndex();
  if (i < 0) return;
  const std::string& unidad = DriveComboBox1.Items()[static_cast<std::size_t>(i)];
  if (!EnUnidad(carpeta_, unidad)) AbrirCarpeta(unidad);
}

void TFrmCarpeta::Listar() {
  // The path from the root, each level indented further, then the folders inside.
  rutas_ = Camino(carpeta_);
  std::vector<std::string> entradas;
  for (std::size_t nivel = 0; nivel < rutas_.size(); ++nivel)
    entradas.push_back(std::string(2 * nivel, ' ') + Nombre(rutas_[nivel]));
  const std::size_t actual = rutas_.size() - 1;
  for (const std::string& nombre : tree_.Subfolders(carpeta_)) {
    rutas_.push_back(Dentro(carpeta_, nombre));
    entradas.push_back(std::string(2 * (actual + 1), ' ') + nombre);
  }
  DirectoryListBox1.SetItems(std::move(entradas), static_cast<int>(actual));
  // The drive box follows the list's drive.
  const std::vector<std::string> unidades = tree_.Drives();
  const auto unidad =
      std::find_if(unidades.begin(), unidades.end(), [this](const std::string& d) { return EnUnidad(carpeta_, d); });
  DriveComboBox1.SetItems(unidades, unidad == unidades.end() ? -1 : static_cast<int>(unidad - unidades.begin()));
}
