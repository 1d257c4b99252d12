// Capture sequences headless: the settings and their check, and the engine driven by the
// test clock over real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "forms/UCapCon.h"
#include "forms/UCar.h"
#include "forms/UPrinc.h"
#include "imaging/file_bytes.h"
#include "imaging/file_commit.h"
#include "imaging/png.h"
#include "platform/folders.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace fs = std::filesystem;

namespace {

// A Windows path with this system's separator: the folder browser joins with the one the
// program runs on.
std::string Native(std::string path) {
  std::replace(path.begin(), path.end(), '\\', platform::kPathSeparator);
  return path;
}

class SequenceTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    grabber.screen = testsupport::MakePicture(8, 6, imaging::PixelFormat::Device, testsupport::Noise);
    platform.folderTree.drives = {Native("C:\\"), Native("D:\\")};
    platform.folderTree.current = Native("C:\\Temp");
    platform.folderTree.subfolders = {
        {Native("C:\\"), {"Temp", "Windows"}}, {Native("C:\\Temp"), {"Capturas"}}, {Native("D:\\"), {"Fotos"}}};
    ASSERT_TRUE(Start());
    app->Run();
    FrmCapCon->EdtCarpeta.SetText(documents.string() + "/");
  }
  // "Aplicar" as designed, then "Si".
  void MakeAvailable() {
    FrmCapCon->BitBtn1.Click();
    ASSERT_TRUE(FrmPrinc->RgSecu.Enabled());
    FrmPrinc->RgSecu.ClickItem(0);
  }
  void EndBy(int mode) { FrmCapCon->RGTipo.ClickItem(mode); }
  // The user reads the next message a while before OK; time passes only once.
  void ReadTheFirstMessageFor(int milliseconds) {
    backend.whileMessageOpen = [this, milliseconds, first = true]() mutable {
      if (std::exchange(first, false)) backend.Advance(milliseconds);
    };
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(documents)) names.insert(e.path().filename().string());
    return names;
  }
  static std::set<std::string> Numbered(int first, int last, const char* ext = ".jpg") {
    std::set<std::string> names;
    for (int n = first; n <= last; ++n) names.insert("CapturaN" + std::to_string(n) + ext);
    return names;
  }
};

}  // namespace

// The check of "Aplicar": its messages in their order, all at once; a conversion failure
// stops it; a passing check makes sequences available for good and closes the dialog.
TEST_F(SequenceTest, TheSettingsCheck) {
  struct Case {
    const char *hh, *mm, *ss, *name, *interval, *count;
    std::vector<std::string> messages;
  };
  const std::string conversion = "'' is not a valid integer value.";
  const Case cases[] = {
      {"00", "60", "75", "CapturaN", "2", "50", {"Los Minutos\rNo pueden ser mas de 59", "Los Segundos\rNo pueden ser mas de 59"}},
      {"00", "59", "59", "CapturaN", "2", "50", {}},
      {"00", "00", "10", "", "", "50",
       {"El Espacio de Nombre\rNo puede estar en blanco", "El Espacio de Intervalo\rNo puede estar en blanco"}},
      {"", "00", "10", "CapturaN", "2", "50", {"El Espacio de Horas\rNo puede estar en blanco"}},
      {"00", "", "10", "CapturaN", "2", "50", {"El Espacio de Minutos\rNo puede estar en blanco", conversion}},
      {"00", "00", "10", "CapturaN", "2", "", {"El Espacio de Cantidad de Imagenes\rNo puede estar en blanco"}},
      {"00", "75", "", "CapturaN", "2", "50",
       {"El Espacio de Segundos\rNo puede estar en blanco", "Los Minutos\rNo pueden ser mas de 59", conversion}},
      {"00", "00", "10", "CapturaN", "0", "0",
       {"El Intervalo\rNo puede ser menor a 1 segundo", "La Cantidad de Imagenes\rNo puede ser menor a 1"}},
      {"00", "00", "10", "CapturaN", "2147484", "99999999999",
       {"El Intervalo\rNo puede ser mas de 2147483 segundos", "La Cantidad de Imagenes\rDebe ser un numero entero"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.messages));
    backend.messages.clear();
    FrmCapCon->EdtHH.SetText(c.hh);
    FrmCapCon->EdtMM.SetText(c.mm);
    FrmCapCon->EdtSS.SetText(c.ss);
    FrmCapCon->EdtNombre.SetText(c.name);
    FrmCapCon->EdtTiempo.SetText(c.interval);
    FrmCapCon->EdtImg.SetText(c.count);
    FrmCapCon->Show();
    FrmCapCon->BitBtn1.Click();
    EXPECT_EQ(backend.MessageTexts(), c.messages);
    EXPECT_EQ(FrmCapCon->Visible(), !c.messages.empty());
    if (c.messages.empty()) {
      EXPECT_TRUE(FrmPrinc->RgSecu.Enabled());
    }
  }
  EXPECT_TRUE(FrmPrinc->RgSecu.Enabled()) << "a later failed check leaves it";
}

TEST_F(SequenceTest, TheEndModeEnablesItsFieldsAndTheKeysAreDigits) {
  EXPECT_FALSE(FrmPrinc->RgSecu.Enabled());
  EXPECT_EQ(FrmCapCon->EdtSS.Text(), "10");
  EXPECT_EQ(FrmCapCon->EdtHH.MaxLength(), 2);
  EndBy(1);
  EXPECT_TRUE(FrmCapCon->EdtHH.Enabled());
  EXPECT_FALSE(FrmCapCon->EdtImg.Enabled());
  EndBy(2);
  EXPECT_FALSE(FrmCapCon->EdtSS.Enabled());
  EXPECT_TRUE(FrmCapCon->EdtImg.Enabled());
  EndBy(0);
  EXPECT_FALSE(FrmCapCon->EdtImg.Enabled());
  EXPECT_FALSE(FrmCapCon->EdtCarpeta.Enabled());
  FrmCapCon->EdtTiempo.SetText("");
  for (const char key : std::string("0,5")) FrmCapCon->EdtTiempo.KeyPress(key);
  EXPECT_EQ(FrmCapCon->EdtTiempo.Text(), "05");
  // "Cancelar" keeps what was typed and makes nothing available.
  FrmCapCon->Show();
  FrmCapCon->BitBtn2.Click();
  EXPECT_EQ(FrmCapCon->EdtTiempo.Text(), "05");
  EXPECT_FALSE(FrmPrinc->RgSecu.Enabled());
}

// By hand: the first file one interval after the start, one every interval, numbered from
// 100; a new start numbers from 100 again. The tray menu's items follow the run.
TEST_F(SequenceTest, AManualSequenceWritesNumberedFilesUntilStopped) {
  MakeAvailable();
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Detener");
  EXPECT_TRUE(FrmPrinc->DetenerCapturaSecuencial1.Enabled());
  EXPECT_FALSE(FrmPrinc->Cerrar1.Enabled());
  EXPECT_FALSE(FrmPrinc->CapturaInstantanea1.Enabled());
  EXPECT_TRUE(FrmPrinc->Visible());
  backend.Advance(1999);
  EXPECT_TRUE(Files().empty());
  backend.Advance(1);
  EXPECT_EQ(Files(), Numbered(100, 100));
  backend.Advance(4000);
  EXPECT_EQ(Files(), Numbered(100, 102));

  // The format switched during the run: the next file has the other kind, numbering on.
  FrmPrinc->RgFormato.ClickItem(0);
  backend.Advance(2000);
  EXPECT_TRUE(Files().count("CapturaN103.bmp"));
  FrmPrinc->RgFormato.ClickItem(2);
  backend.Advance(2000);
  ASSERT_TRUE(Files().count("CapturaN104.png"));
  EXPECT_EQ(imaging::DecodePng(imaging::ReadFileBytes((documents / "CapturaN104.png").string())).Width(),
            grabber.screen.Width());
  FrmPrinc->RgFormato.ClickItem(1);

  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
  EXPECT_FALSE(FrmPrinc->DetenerCapturaSecuencial1.Enabled());
  EXPECT_TRUE(FrmPrinc->Cerrar1.Enabled());
  EXPECT_TRUE(FrmPrinc->CapturaInstantanea1.Enabled());
  const auto stopped = Files();
  backend.Advance(10000);
  EXPECT_EQ(Files(), stopped);

  // A new start counts from 100 again, past the names the first run took: 103 and 104
  // were another format's, so "CapturaN103.jpg" is free.
  FrmPrinc->BtnCapturar.Click();
  backend.Advance(2000);
  auto expected = stopped;
  expected.insert("CapturaN103.jpg");
  EXPECT_EQ(Files(), expected);
  // Stopped from the tray menu while the window is in the notification area: it stays
  // hidden.
  FrmPrinc->Hide();
  FrmPrinc->DetenerCapturaSecuencial1.Click();
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
  EXPECT_FALSE(FrmPrinc->Visible());
  EXPECT_TRUE(backend.messages.empty());
}

// A sequence never writes over a file already in its folder: each image takes the next
// free number, also past a gap and past a file that came during the run.
TEST_F(SequenceTest, ASequenceNeverWritesOverAFileAlreadyThere) {
  const auto put = [this](int numero) {
    imaging::WriteFileBytes(InDocuments("CapturaN" + std::to_string(numero) + ".jpg"), std::vector<std::uint8_t>{7});
  };
  for (int n : {100, 101, 103}) put(n);
  MakeAvailable();
  FrmPrinc->BtnCapturar.Click();
  backend.Advance(2000);
  EXPECT_EQ(Files(), Numbered(100, 103)) << "the gap is filled first";
  backend.Advance(2000);
  EXPECT_EQ(Files(), Numbered(100, 104));
  put(105);
  backend.Advance(2000);
  EXPECT_EQ(Files(), Numbered(100, 106)) << "the file that came meanwhile is stepped over";
  for (int n : {100, 101, 103, 105})
    EXPECT_EQ(fs::file_size(documents / ("CapturaN" + std::to_string(n) + ".jpg")), 1u) << n << " kept";
  EXPECT_GT(fs::file_size(documents / "CapturaN106.jpg"), 1u);
  FrmPrinc->BtnCapturar.Click();
  EXPECT_TRUE(backend.messages.empty());
}

// A count of 50: files 100 to 149 with the window hidden, then the window back with
// "Cerrar" enabled again. The interval is the settings' own, as for a manual run.
TEST_F(SequenceTest, ACountLimitedSequenceEndsWithTheWindowBack) {
  MakeAvailable();
  EndBy(2);
  FrmCapCon->EdtTiempo.SetText("3");
  FrmPrinc->BtnCapturar.Click();
  EXPECT_FALSE(FrmPrinc->Visible());
  EXPECT_EQ(FrmPrinc->T1.Interval(), 3000);
  backend.Advance(3000 * 49);
  EXPECT_EQ(Files().size(), 49u);
  EXPECT_FALSE(FrmPrinc->Visible());
  backend.Advance(3000);
  EXPECT_EQ(Files(), Numbered(100, 149));
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_FALSE(FrmPrinc->T1.Enabled());
  EXPECT_TRUE(FrmPrinc->Cerrar1.Enabled()) << "nothing runs any more";
  EXPECT_TRUE(FrmPrinc->CapturaInstantanea1.Enabled());
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
  backend.Advance(15000);
  EXPECT_EQ(Files().size(), 50u);
}

// Every end mode ticks at the interval the settings give: three images, three intervals
// apart (a time limit just short of the third, a count of three, or the button).
TEST_F(SequenceTest, EveryEndModeTicksAtTheSettingsInterval) {
  MakeAvailable();
  for (const int segundos : {2, 3, 4, 5})
    for (const int mode : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(segundos) + " s, end mode " + std::to_string(mode));
      fs::remove_all(documents);
      fs::create_directories(documents);
      EndBy(mode);
      FrmCapCon->EdtTiempo.SetText(std::to_string(segundos));
      FrmCapCon->EdtSS.SetText(std::to_string(3 * segundos - 1));
      FrmCapCon->EdtImg.SetText("3");
      FrmPrinc->BtnCapturar.Click();
      backend.Advance(segundos * 1000 * 3 - 1);
      EXPECT_EQ(Files().size(), 2u);
      backend.Advance(1);
      EXPECT_EQ(Files().size(), 3u);
      if (mode == 0) FrmPrinc->BtnCapturar.Click();
      backend.Advance(segundos * 1000 * 2);
      EXPECT_EQ(Files().size(), 3u);
      ASSERT_FALSE(FrmPrinc->T1.Enabled());
      ASSERT_TRUE(FrmPrinc->Visible());
    }
  EXPECT_TRUE(backend.messages.empty());
}

// A time limit: ticks at the interval until the first tick after the limit has been
// counted by the free-running second timer; a limit of 0 gives one image.
TEST_F(SequenceTest, ATimeLimitedSequenceEndsAfterItsLimit) {
  MakeAvailable();
  EndBy(1);
  FrmCapCon->EdtTiempo.SetText("3");
  FrmPrinc->BtnCapturar.Click();  // at 0 ms: seconds counted at 1000, 2000, ...
  backend.Advance(11999);
  EXPECT_EQ(Files().size(), 3u);
  backend.Advance(1);  // the 4th tick, at 12000, after 10 seconds counted
  EXPECT_EQ(Files(), Numbered(100, 103));
  EXPECT_TRUE(FrmPrinc->Visible());

  fs::remove_all(documents);
  fs::create_directories(documents);
  FrmCapCon->EdtTiempo.SetText("2");
  FrmCapCon->EdtSS.SetText("0");
  FrmPrinc->BtnCapturar.Click();
  backend.Advance(1999);
  EXPECT_TRUE(Files().empty());
  backend.Advance(1);
  EXPECT_EQ(Files(), Numbered(100, 100)) << "a limit of 0 ends after its first image";
  EXPECT_TRUE(FrmPrinc->Visible());
}

// A folder that is missing is made at the start, with the folders above it; one that
// cannot be made refuses the start with one message, nothing changed.
TEST_F(SequenceTest, AMissingFolderIsMadeAndOneThatCannotBeIsRefused) {
  MakeAvailable();
  const std::string made = InDocuments("Temp/Capturas/");
  FrmCapCon->EdtCarpeta.SetText(made);
  EndBy(2);
  FrmCapCon->EdtImg.SetText("2");
  FrmPrinc->BtnCapturar.Click();
  backend.Advance(4000);
  EXPECT_TRUE(fs::exists(fs::path(made) / "CapturaN101.jpg"));
  EXPECT_TRUE(FrmPrinc->Visible());

  imaging::WriteFileBytes(InDocuments("archivo"), std::vector<std::uint8_t>{1});
  const std::string imposible = InDocuments("archivo/Capturas/");
  FrmCapCon->EdtCarpeta.SetText(imposible);
  for (const int mode : {0, 2}) {
    backend.messages.clear();
    EndBy(mode);
    FrmPrinc->BtnCapturar.Click();
    EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{"No se pudo crear la carpeta de la secuencia:\r" + imposible});
    EXPECT_TRUE(FrmPrinc->Visible());
    EXPECT_FALSE(FrmPrinc->T1.Enabled());
    EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
    EXPECT_TRUE(FrmPrinc->Cerrar1.Enabled());
  }
}

// A file that cannot be written ends the run at once, after the savers' one message: no
// message follows another, and the files already written stay. A manual run ends as its
// button ends it, a limited one with the window back.
TEST_F(SequenceTest, TheFirstFileThatCannotBeWrittenEndsTheRun) {
  MakeAvailable();
  for (const int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    backend.messages.clear();
    fs::remove_all(documents);
    fs::create_directories(documents);
    EndBy(mode);
    FrmPrinc->BtnCapturar.Click();
    backend.Advance(4000);
    ASSERT_EQ(Files(), Numbered(100, 101));
    imaging::SetFileCommitter(
        [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::no_space_on_device); });
    backend.Advance(2000 * 5);
    imaging::SetFileCommitter(nullptr);
    EXPECT_EQ(backend.MessageTexts(),
              std::vector<std::string>{
                  "A ocurrido un error al intentar guasrdar\rRevise la direccion en la que intenta guardar la imgen"});
    EXPECT_FALSE(FrmPrinc->T1.Enabled());
    EXPECT_TRUE(FrmPrinc->Visible());
    EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
    EXPECT_FALSE(FrmPrinc->DetenerCapturaSecuencial1.Enabled());
    EXPECT_TRUE(FrmPrinc->Cerrar1.Enabled());
    EXPECT_TRUE(FrmPrinc->CapturaInstantanea1.Enabled());
    backend.Advance(4000);
    EXPECT_EQ(Files(), Numbered(100, 101)) << "the files written kept, nothing after";
  }
}

// The end mode switched to a count while a manual run goes on: the ticks count from then
// on, against the count read at each tick. A count that cannot be read shows its message
// once, while the tick still holds its place, and the numbers move on regardless.
TEST_F(SequenceTest, ACountChosenDuringAManualRunEndsIt) {
  MakeAvailable();
  FrmPrinc->BtnCapturar.Click();
  backend.Advance(2000);
  EndBy(2);
  FrmCapCon->EdtImg.SetText("99999999999");  // pasted past the key filter
  ReadTheFirstMessageFor(5000);  // two ticks fall due meanwhile
  backend.Advance(2000);
  backend.whileMessageOpen = nullptr;
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{"'99999999999' is not a valid integer value."});
  EXPECT_EQ(Files(), Numbered(100, 101)) << "skipped ticks write nothing and use no number";
  FrmCapCon->EdtImg.SetText("3");
  backend.Advance(1000);
  EXPECT_EQ(Files(), Numbered(100, 102));
  EXPECT_TRUE(FrmPrinc->T1.Enabled());
  backend.Advance(2000);
  EXPECT_EQ(Files(), Numbered(100, 103)) << "the third image counted since the switch";
  EXPECT_FALSE(FrmPrinc->T1.Enabled());
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_EQ(backend.MessageTexts().size(), 1u);
}

// An interval that is no number, in manual mode: the caption switches and the timer does
// not; the next press, once corrected, brings both back to idle. A stop with the interval
// at 0 leaves the timer its interval, so a limited run after it still ticks.
TEST_F(SequenceTest, AManualIntervalThatIsNoNumber) {
  MakeAvailable();
  FrmCapCon->EdtTiempo.SetText("");
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{"'' is not a valid integer value."});
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Detener");
  EXPECT_FALSE(FrmPrinc->T1.Enabled());
  FrmCapCon->EdtTiempo.SetText("3");
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
  EXPECT_FALSE(FrmPrinc->T1.Enabled());
  EXPECT_TRUE(FrmPrinc->Cerrar1.Enabled());
  FrmPrinc->BtnCapturar.Click();
  EXPECT_TRUE(FrmPrinc->T1.Enabled());
  EXPECT_EQ(FrmPrinc->T1.Interval(), 3000);
  FrmCapCon->EdtTiempo.SetText("0");
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(FrmPrinc->T1.Interval(), 3000);
  // A limited run asks for a valid interval of its own before it starts.
  EndBy(2);
  FrmCapCon->EdtImg.SetText("1");
  backend.messages.clear();
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{"El Intervalo\rNo puede ser menor a 1 segundo"});
  EXPECT_FALSE(FrmPrinc->T1.Enabled());
  FrmCapCon->EdtTiempo.SetText("4");
  FrmPrinc->BtnCapturar.Click();
  backend.Advance(4000);
  EXPECT_EQ(Files(), Numbered(100, 100));
  EXPECT_TRUE(FrmPrinc->Visible());
}

// The stop side: a running sequence whose interval became no number (typed and kept by
// "Cancelar", or pasted) stops all the same, and writes nothing more.
TEST_F(SequenceTest, AStopAlwaysStopsWhateverTheIntervalHolds) {
  MakeAvailable();
  FrmCapCon->EdtTiempo.SetText("1");
  FrmPrinc->BtnCapturar.Click();
  backend.Advance(2000);
  ASSERT_EQ(Files(), Numbered(100, 101));
  FrmCapCon->EdtTiempo.SetText("uno");
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{"'uno' is not a valid integer value."});
  EXPECT_FALSE(FrmPrinc->T1.Enabled());
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
  EXPECT_FALSE(FrmPrinc->DetenerCapturaSecuencial1.Enabled());
  EXPECT_TRUE(FrmPrinc->CapturaInstantanea1.Enabled());
  EXPECT_TRUE(FrmPrinc->Cerrar1.Enabled());
  EXPECT_EQ(FrmPrinc->Contadores.NumeroCaptura, 100);
  backend.Advance(5000);
  EXPECT_EQ(Files(), Numbered(100, 101)) << "nothing written after the stop";
}

// What a limited sequence would need and lacks is said before anything hides or starts.
TEST_F(SequenceTest, ALimitedSequenceThatCouldNotEndDoesNotStart) {
  MakeAvailable();
  struct Case {
    int mode;
    const char *ss, *count, *message;
  };
  for (const Case c : {Case{1, "", "50", "'' is not a valid integer value."},
                       Case{2, "10", "0", "La Cantidad de Imagenes\rNo puede ser menor a 1"},
                       Case{2, "10", "x", "La Cantidad de Imagenes\rDebe ser un numero entero"}}) {
    SCOPED_TRACE(c.message);
    backend.messages.clear();
    EndBy(c.mode);
    FrmCapCon->EdtSS.SetText(c.ss);  // typed before a "Cancelar"
    FrmCapCon->EdtImg.SetText(c.count);
    FrmPrinc->BtnCapturar.Click();
    ASSERT_EQ(backend.MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(FrmPrinc->Visible());
    EXPECT_FALSE(FrmPrinc->T1.Enabled());
    EXPECT_TRUE(FrmPrinc->Cerrar1.Enabled());
  }
  // A manual start with an interval the timer cannot take.
  backend.messages.clear();
  EndBy(0);
  FrmCapCon->EdtTiempo.SetText("0");
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{"El Intervalo\rNo puede ser menor a 1 segundo"});
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
}

// "No" during a manual run: the button takes a one-shot capture and the run goes on.
TEST_F(SequenceTest, NoDuringARunTakesAOneShotCaptureAndTheRunGoesOn) {
  MakeAvailable();
  FrmPrinc->BtnCapturar.Click();
  FrmPrinc->RgSecu.ClickItem(1);
  const int grabs = grabber.screenGrabs;
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(grabber.screenGrabs, grabs + 1);
  FrmPrinc->DetenerCapturaSecuencial1.Click();  // from the tray menu, alike
  EXPECT_EQ(grabber.screenGrabs, grabs + 2);
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Detener");
  backend.Advance(2000);
  EXPECT_EQ(Files(), Numbered(100, 100));
}

// A one-shot capture taken during a run waits as a blocking wait would: the run's ticks
// that fall due meanwhile are not taken, and the run goes on after it.
TEST_F(SequenceTest, NoTickRunsWhileAOneShotCaptureWaits) {
  MakeAvailable();
  FrmPrinc->BtnCapturar.Click();
  FrmPrinc->RgSecu.ClickItem(1);
  FrmPrinc->RgTiempo.ClickItem(1);
  FrmPrinc->EdtTiempo.SetText("5");
  platform.sleeper.meanwhile = [this] { backend.Advance(5000); };
  FrmPrinc->BtnCapturar.Click();
  EXPECT_TRUE(Files().empty()) << "two ticks fell due during the wait";
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked()) << "the capture was taken";
  platform.sleeper.meanwhile = nullptr;
  backend.Advance(2000);
  EXPECT_EQ(Files(), Numbered(100, 100));
}

// The folder browser: it starts at the program's folder; opening an entry makes it current
// (selecting does not); a root ends with its separator; the drive box shows another
// drive's folders; the close box gives the result like "Aceptar".
TEST_F(SequenceTest, TheFolderBrowserGivesTheFolderOpenedInIt) {
  ui::ListBox& list = FrmCarpeta->DirectoryListBox1;
  EXPECT_EQ(list.Items(), (std::vector<std::string>{Native("C:\\"), "  Temp", "    Capturas"}));
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(FrmCarpeta->DriveComboBox1.ItemIndex(), 0);
  const auto browse = [&](const std::function<void()>& inside) {
    backend.modalAnswers.push_back([inside](ui::Form&) { inside(); });
    FrmCapCon->BuscarCarpeta1.Click();
    return FrmCapCon->EdtCarpeta.Text();
  };
  EXPECT_EQ(browse([&] {
              list.SelectItem(2);
              list.OpenSelected();
              FrmCarpeta->Button1.Click();
            }),
            Native("C:\\Temp\\Capturas\\"));
  EXPECT_EQ(browse([&] {
              list.SelectItem(0);
              list.OpenSelected();
            }),
            Native("C:\\\\")) << "a root, closed by its close box";
  EXPECT_EQ(list.Items(), (std::vector<std::string>{Native("C:\\"), "  Temp", "  Windows"}));
  EXPECT_EQ(browse([&] { list.SelectItem(1); }), Native("C:\\\\")) << "selecting alone changes nothing";
  EXPECT_EQ(browse([&] {
              FrmCarpeta->DriveComboBox1.ChooseItem(1);
              list.SelectItem(1);
              list.OpenSelected();
            }),
            Native("D:\\Fotos\\"));
  EXPECT_EQ(FrmCarpeta->DriveComboBox1.ItemIndex(), 1);
  EXPECT_EQ(browse([&] { FrmCarpeta->DriveComboBox1.ChooseItem(1); }), Native("D:\\Fotos\\"))
      << "the list's own drive chosen again keeps its folder";
  FrmCapCon->Ayuda1.Click();  // does nothing
  EXPECT_TRUE(backend.messages.empty());
}
