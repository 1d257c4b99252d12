// Recording from the main window: its menus and the icon's item (greyed while a sequence
// runs), the recording key with its fallback, the settings' dialog; a region chosen on
// the frozen screen recorded into the first free "Grabacion" number beside the quick
// save's file, until the bar's button, the icon or the key stops it, or what is recorded
// goes; the windows and the icon's tip as they were after; Escape writing nothing.
#include <gif_lib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <iterator>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "forms/UGrabacion.h"
#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "forms/grabacion.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

using platform::CaptureKeyChoice;

namespace {

// A screen of few colours, as most are: its frames go into the file exactly.
imaging::Colour Screen(int x, int y) {
  static const imaging::Colour kColours[] = {imaging::kWhite, imaging::kBlack, imaging::MakeColour(0, 120, 215),
                                             imaging::MakeColour(240, 240, 240), imaging::MakeColour(200, 30, 40)};
  return kColours[static_cast<unsigned>(x * 7 + y * 13) % std::size(kColours)];
}

constexpr char kFallback[] =
    "La tecla Mayús+Impr Pant ya la usa otro programa.\rKelvora graba con Ctrl+Mayús+Impr Pant.";
constexpr char kNone[] =
    "Las teclas Mayús+Impr Pant y Ctrl+Mayús+Impr Pant ya las usan otros programas.\r"
    "Kelvora no tiene tecla de grabacion: grabe con el menu Grabacion o con el menu del icono.";
constexpr char kSaverFailed[] =
    "A ocurrido un error al intentar guasrdar\rRevise la direccion en la que intenta guardar la imgen";

// The first frame of a GIF as giflib reads it, and how many frames it holds.
struct GifRead {
  int frames = 0;
  std::vector<imaging::Colour> first;
};
GifRead ReadGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr) << path;
  if (!gif) return {};
  GifRead read;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    read.frames = gif->ImageCount;
    const SavedImage& f = gif->SavedImages[0];
    const ColorMapObject* map = f.ImageDesc.ColorMap ? f.ImageDesc.ColorMap : gif->SColorMap;
    for (int i = 0; i < f.ImageDesc.Width * f.ImageDesc.Height; ++i) {
      const GifColorType c = map->Colors[f.RasterBits[i]];
      read.first.push_back(imaging::MakeColour(c.Red, c.Green, c.Blue));
    }
  }
  DGifCloseFile(gif, &error);
  return read;
}

class RecordingTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    grabber.virtualScreen = testsupport::MakePicture(640, 480, imaging::PixelFormat::Device, Screen);
    // The encoder keeps up, as it does with real grabs taking their time: a frame a tick.
    platform.sleeper.eachPause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    ASSERT_TRUE(Start());
    app->Run();
    FrmPrinc->EdtGuardar.SetText(InDocuments("captura.jpg"));
  }
  // The user drags the region on the frozen screen.
  void AnswerDrag(imaging::Point from, imaging::Point to) {
    backend.frozenAnswers.push_back([from, to](ui::FrozenScreen& s) {
      s.MoveTo(from);
      s.Press(from);
      s.MoveTo(to);
      s.Release(to);
    });
  }
  // A recording of the region, stopped by the bar's button after `frames` frames.
  void RecordFrames(int frames) {
    AnswerDrag({100, 50}, {140, 80});
    platform.recording.stopAfter = frames;
    FrmPrinc->Grabar1.Click();
  }
  std::vector<imaging::Colour> ScreenPixels(const imaging::Rect& r) const {
    std::vector<imaging::Colour> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(Screen(x, y));
    return pixels;
  }
  static std::string Saved(const std::string& path) { return std::string("Grabación guardada en:\r") + path; }
};

}  // namespace

TEST_F(RecordingTest, TheMenusHoldItWhereTheUserLooksAndTheSettingsStartAtTheirDefaults) {
  std::vector<std::string> top;
  for (const ui::MenuItem* i : FrmPrinc->MMPrinc.Items()) top.push_back(i->Caption());
  EXPECT_EQ(top, (std::vector<std::string>{"Archivo", "Opciones", "Ventanas", "Grabacion", "Ayuda"}));
  std::vector<std::string> recording;
  for (const ui::MenuItem* i : FrmPrinc->Grabacion1.Items()) recording.push_back(i->Caption());
  EXPECT_EQ(recording, (std::vector<std::string>{"Grabar", "Configurar Grabacion"}));
  const auto& tray = FrmPrinc->MnuSecundario.Items();
  const auto after = std::find(tray.begin(), tray.end(), &FrmPrinc->CapturaconDesplazamiento1);
  ASSERT_NE(after, tray.end());
  EXPECT_EQ(*(after + 1), &FrmPrinc->Grabar2);
  EXPECT_EQ(FrmPrinc->Grabar2.Caption(), "Grabar");

  EXPECT_EQ(FrmGrabacion->Caption(), "Configurar Grabacion");
  EXPECT_EQ(FrmGrabacion->RgFormatoGrabacion.Items(), (std::vector<std::string>{".GIF", ".WEBP", ".MP4"}));
  EXPECT_EQ(FrmGrabacion->RgCuadros.Items(), (std::vector<std::string>{"10", "15", "30", "60"}));
  EXPECT_FALSE(FrmGrabacion->RgCuadros.ItemEnabled(3)) << "60 is for the video only";
  EXPECT_EQ(FrmGrabacion->Formato(), record::Format::Gif);
  EXPECT_EQ(FrmGrabacion->CuadrosPorSegundo(), 15);
  EXPECT_TRUE(FrmGrabacion->Puntero());
  EXPECT_EQ(FrmGrabacion->CBPuntero.Caption(), "Mostrar el puntero");
}

TEST_F(RecordingTest, ShiftPrintScreenWhenFreeElseCtrlShiftPrintScreenAndTheUserIsToldOnce) {
  struct Case {
    std::set<CaptureKeyChoice> taken;
    std::optional<CaptureKeyChoice> registered;
    const char* shown;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {{}, CaptureKeyChoice::ShiftPrintScreen, "Mayús+Impr Pant", {}},
      {{CaptureKeyChoice::ShiftPrintScreen}, CaptureKeyChoice::CtrlShiftPrintScreen, "Ctrl+Mayús+Impr Pant", {kFallback}},
      {{CaptureKeyChoice::ShiftPrintScreen, CaptureKeyChoice::CtrlShiftPrintScreen}, std::nullopt, "", {kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    app.reset();
    backend.messages.clear();
    app = std::make_unique<ui::Application>(backend);
    platform.recordKey.takenByOthers = c.taken;
    ASSERT_TRUE(Start());
    EXPECT_EQ(platform.recordKey.registered, c.registered);
    EXPECT_EQ(ui::ShortCutText(FrmPrinc->Grabar1.GetShortCut()), c.shown);
    EXPECT_EQ(ui::ShortCutText(FrmPrinc->Grabar2.GetShortCut()), c.shown);
    EXPECT_EQ(backend.MessageTexts(), c.messages);
  }
}

// The frames are the region's pixels, at the rate's ticks; the marks stood around the
// region meanwhile, the icon told how to stop, the window was hidden; after, all as it
// was, and the message names the file.
TEST_F(RecordingTest, ARegionIsRecordedIntoTheFirstFreeNumberBesideTheQuickSave) {
  std::ofstream(InDocuments("Grabacion100.gif")) << "someone's";
  bool hiddenMeanwhile = false;
  std::string tipMeanwhile;
  platform.sleeper.eachPause = [&, keepUp = platform.sleeper.eachPause] {
    keepUp();
    hiddenMeanwhile = !FrmPrinc->Visible();
    tipMeanwhile = platform.notificationIcon.tip;
  };
  bool backBeforeTheMessage = false;
  backend.whileMessageOpen = [&] { backBeforeTheMessage = FrmPrinc->Visible(); };
  RecordFrames(6);
  backend.whileMessageOpen = nullptr;
  EXPECT_TRUE(backBeforeTheMessage);
  const std::string path = InDocuments("Grabacion101.gif");
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{Saved(path)});
  EXPECT_EQ(platform.recording.around, (imaging::Rect{100, 50, 140, 80}));
  EXPECT_FALSE(platform.recording.marksUp);
  EXPECT_EQ(platform.recording.timesShown.front(), "Grabando 0:00");
  EXPECT_TRUE(hiddenMeanwhile);
  EXPECT_EQ(tipMeanwhile, "Kelvora: grabando (clic para detener)");
  EXPECT_FALSE(platform.notificationIcon.shown);
  EXPECT_TRUE(FrmPrinc->Visible());

  const GifRead gif = ReadGif(path);
  EXPECT_GE(gif.frames, 1);  // the still screen lengthens one frame's delay
  EXPECT_EQ(gif.first, ScreenPixels({100, 50, 140, 80}));
  // The next recording takes the next number.
  backend.messages.clear();
  RecordFrames(2);
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{Saved(InDocuments("Grabacion102.gif"))});
}

TEST_F(RecordingTest, TheIconTheKeyOrTheAreaGoneEndItAndTheFileIsKept) {
  struct Case {
    const char* how;
    std::function<void()> meanwhile;
  };
  int pauses = 0;
  const Case cases[] = {
      {"icon", [] { FrmPrinc->OnIcon({ui::IconEvent::Action::Release, ui::MouseButton::Left}); }},
      {"key", [] { FrmPrinc->OnRecordKey(); }},
      {"gone", [this] { platform.recording.goneAfter = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    backend.messages.clear();
    pauses = 0;
    platform.recording.goneAfter.reset();
    platform.sleeper.eachPause = [&] {
      if (++pauses == 10) c.meanwhile();
    };
    AnswerDrag({10, 10}, {50, 30});
    FrmPrinc->Grabar1.Click();
    ASSERT_EQ(backend.MessageTexts().size(), 1u);
    EXPECT_EQ(backend.MessageTexts()[0].rfind("Grabación guardada en:\r", 0), 0u);
    EXPECT_LE(pauses, 12) << "it went on";
    EXPECT_TRUE(FrmPrinc->Visible());
  }
  EXPECT_TRUE(std::filesystem::exists(InDocuments("Grabacion102.gif")));
}

TEST_F(RecordingTest, TheVideoOffersSixtyFramesASecondAndStartsAtThirty) {
  ui::RadioGroup& rate = FrmGrabacion->RgCuadros;
  rate.ClickItem(3);
  EXPECT_EQ(FrmGrabacion->CuadrosPorSegundo(), 15) << "60 cannot be chosen for a GIF";
  FrmGrabacion->RgFormatoGrabacion.ClickItem(2);
  EXPECT_EQ(FrmGrabacion->Formato(), record::Format::Mp4);
  EXPECT_EQ(FrmGrabacion->CuadrosPorSegundo(), 30) << "the video's own default";
  FrmGrabacion->RgFormatoGrabacion.ClickItem(0);
  EXPECT_EQ(FrmGrabacion->CuadrosPorSegundo(), 15) << "the animation's own again";
  FrmGrabacion->RgFormatoGrabacion.ClickItem(2);
  rate.ClickItem(3);
  EXPECT_EQ(FrmGrabacion->CuadrosPorSegundo(), 60);
  FrmGrabacion->RgFormatoGrabacion.ClickItem(1);
  EXPECT_FALSE(rate.ItemEnabled(3));
  EXPECT_EQ(FrmGrabacion->CuadrosPorSegundo(), 30) << "the nearest rate left";
  rate.ClickItem(0);
  FrmGrabacion->RgFormatoGrabacion.ClickItem(2);
  EXPECT_EQ(FrmGrabacion->CuadrosPorSegundo(), 10) << "a rate the user chose is kept";
}

TEST_F(RecordingTest, WebpAndMp4AreWrittenWhenChosen) {
  struct Case {
    int item;
    const char* name;
    std::size_t at;  // where the format's mark stands
    const char* mark;
  };
  for (const Case& c : {Case{1, "Grabacion100.webp", 8, "WEBP"}, Case{2, "Grabacion100.mp4", 4, "ftyp"}}) {
    SCOPED_TRACE(c.name);
    backend.messages.clear();
    FrmGrabacion->RgFormatoGrabacion.SetItemIndex(c.item);
    RecordFrames(3);
    const std::string path = InDocuments(c.name);
    EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{Saved(path)});
    std::ifstream file(path, std::ios::binary);
    std::string head(12, '\0');
    file.read(head.data(), 12);
    EXPECT_EQ(head.substr(c.at, 4), c.mark);
  }
}

TEST_F(RecordingTest, EscapeOnTheFrozenScreenWritesNothingAndAFolderThatCannotTakeItSaysSoOnce) {
  backend.frozenAnswers.push_back([](ui::FrozenScreen& s) { s.Cancel(); });
  FrmPrinc->Grabar1.Click();
  EXPECT_TRUE(backend.MessageTexts().empty());
  EXPECT_FALSE(platform.recording.around);
  EXPECT_TRUE(FrmPrinc->Visible());

  FrmPrinc->EdtGuardar.SetText(InDocuments("no such folder/captura.jpg"));
  RecordFrames(3);
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{kSaverFailed});
  EXPECT_FALSE(platform.recording.around) << "recording with no file";
  EXPECT_TRUE(std::filesystem::is_empty(documents));
}

TEST_F(RecordingTest, ASequenceGreysItAndTheKeyDoesNothingMeanwhile) {
  FrmPrinc->RgSecu.SetEnabled(true);
  FrmPrinc->RgSecu.SetItemIndex(0);
  FrmPrinc->BtnCapturar.Click();  // a manual sequence
  ASSERT_EQ(FrmPrinc->BtnCapturar.Caption(), "Detener");
  EXPECT_FALSE(FrmPrinc->Grabar1.Enabled());
  EXPECT_FALSE(FrmPrinc->Grabar2.Enabled());
  FrmPrinc->OnRecordKey();
  EXPECT_EQ(backend.frozenShows, 0);
  FrmPrinc->BtnCapturar.Click();
  EXPECT_TRUE(FrmPrinc->Grabar1.Enabled());
  EXPECT_TRUE(FrmPrinc->Grabar2.Enabled());
}

TEST(RecordingTime, TheBarCountsMinutesAndHours) {
  EXPECT_EQ(TiempoDeGrabacion(0), "Grabando 0:00");
  EXPECT_EQ(TiempoDeGrabacion(59999), "Grabando 0:59");
  EXPECT_EQ(TiempoDeGrabacion(61000), "Grabando 1:01");
  EXPECT_EQ(TiempoDeGrabacion(3600000 + 62000), "Grabando 1:01:02");
}

// The program told to end while it records: the file is finished first, and no message
// holds the way out.
TEST_F(RecordingTest, EndingTheProgramFinishesTheFile) {
  int pauses = 0;
  platform.sleeper.eachPause = [&] {
    if (++pauses == 10) FrmPrinc->Close();
  };
  AnswerDrag({10, 10}, {50, 30});
  FrmPrinc->Grabar1.Click();
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(backend.MessageTexts().empty());
  EXPECT_GE(ReadGif(InDocuments("Grabacion100.gif")).frames, 1);
  EXPECT_FALSE(platform.recordKey.registered);
}

// The session ending: the system may end the program as soon as it is told, so the file
// is whole by then, not once the run gets back to its loop.
TEST_F(RecordingTest, TheSessionEndingFinishesTheFileBeforeItReturns) {
  int pauses = 0;
  std::vector<std::uint8_t> atTheEnd;
  const auto keepUp = platform.sleeper.eachPause;
  platform.sleeper.eachPause = [&] {
    keepUp();
    if (++pauses != 10) return;
    FrmPrinc->OnEndSession();
    std::ifstream file(InDocuments("Grabacion100.gif"), std::ios::binary);
    atTheEnd.assign(std::istreambuf_iterator<char>(file), {});
  };
  AnswerDrag({10, 10}, {50, 30});
  FrmPrinc->Grabar1.Click();
  ASSERT_FALSE(atTheEnd.empty());
  EXPECT_EQ(atTheEnd.back(), 0x3B) << "no trailer: the file was not finished";
  EXPECT_GE(ReadGif(InDocuments("Grabacion100.gif")).frames, 1);
}
