#include <gtest/gtest.h>

#include "forms/UAbout.h"
#include "forms/UAgrade.h"
#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "forms/artwork.h"
#include "support/program_fixture.h"

using testsupport::ProgramTest;

namespace {

// Keeps the order of the list, so comparing the result checks sequence as well as membership, and
// a failure prints names instead of pointers.
std::vector<std::string> Names(const std::vector<ui::Control*>& controls) {
  std::vector<std::string> names;
  for (const ui::Control* c : controls) names.push_back(c->Name());
  return names;
}

// The defaulted comparison goes member by member, which lets whole menus be compared as vectors. A
// new member would take part in every such comparison.
struct ItemState {
  std::string name, caption;
  bool enabled;
  bool operator==(const ItemState&) const = default;
};

// Goes one level deep: an item's own submenu is not followed, so each submenu to be checked needs
// its own call. It takes a main menu, a popup menu or a single item with children alike.
std::vector<ItemState> States(const ui::MenuItems& menu) {
  std::vector<ItemState> out;
  for (const ui::MenuItem* i : menu.Items()) out.push_back({i->Name(), i->Caption(), i->Enabled()});
  return out;
}

}  // namespace

TEST_F(ProgramTest, MainWindowControlsHaveTheirDesignTimePlacesAndValues) {
  platform.desktop.virtualScreen = {800, 600};  // gives back the design-time client area
  // ASSERT rather than EXPECT, because the next line dereferences a pointer that is there only
  // after a successful start.
  ASSERT_TRUE(Start());
  TFrmPrinc& f = *FrmPrinc;
  EXPECT_EQ(f.Caption(), "Kelvora 2.1.0 - Dunmirt");
  EXPECT_EQ(f.Border(), ui::BorderStyle::Single);
  EXPECT_EQ(f.ClientSize(), (ui::Size{532, 471}));
  EXPECT_EQ(f.PnlSup.GetBounds(), (ui::Bounds{0, 0, 532, 85}));
  EXPECT_EQ(f.PnlInf.GetBounds(), (ui::Bounds{0, 471 - 83, 532, 83}));
  // The scrolling area gets what the two panels leave: it begins at 85, below the top panel, and
  // is 471 - 85 - 83 = 303 high, ending at 388 where the bottom panel begins.
  EXPECT_EQ(f.SbImg.GetBounds(), (ui::Bounds{0, 85, 532, 471 - 85 - 83}));
  // Bounds are left, top, width and height, counted from the control's own parent. That is why
  // EdtTiempo in the top panel and EdtGuardar in the bottom one can both start at 8 from the left.
  const std::pair<const ui::Control*, ui::Bounds> places[] = {
      {&f.EdtTiempo, {8, 19, 65, 21}},     {&f.BtnCapturar, {8, 42, 65, 25}},
      {&f.RgSecu, {80, 8, 73, 57}},        {&f.RgTiempo, {161, 8, 105, 57}},
      {&f.RgTipoCaptura, {274, 8, 250, 71}}, {&f.EdtGuardar, {8, 24, 185, 21}},
      {&f.BtnGuardar, {8, 48, 185, 25}},   {&f.RgFormato, {201, 7, 68, 71}},
      {&f.RgVista, {402, 7, 123, 71}},     {&f.Img, {0, -1, 400, 300}},
      {&f.CBExiste, {8, 8, 97, 17}},
  };
  for (const auto& [control, bounds] : places) EXPECT_EQ(control->GetBounds(), bounds) << control->Name();
  EXPECT_EQ(f.RgTipoCaptura.Columns(), 2);
  EXPECT_EQ(f.RgTipoCaptura.Rows(), 3) << "room for one more kind";
  EXPECT_EQ(f.EdtTiempo.Text(), "10");
  EXPECT_EQ(f.EdtTiempo.MaxLength(), 5);
  EXPECT_EQ(f.BtnCapturar.Caption(), "Iniciar");
  EXPECT_EQ(f.Label1.Caption(), "Tiempo:");
  EXPECT_EQ(f.Label2.Caption(), "Guardado rapido \"Mis Documentos\":");
  EXPECT_EQ(f.BtnGuardar.Caption(), "Guardado rapido");
  // The last two values are the chosen index, counted from 0, and whether the group is enabled.
  // For RgFormato index 1 means .JPG; RgSecu starts on "No" and disabled.
  const std::tuple<const ui::RadioGroup*, std::string, std::vector<std::string>, int, bool> groups[] = {
      {&f.RgSecu, "Secuencial", {"Si", "No"}, 1, false},
      {&f.RgTiempo, "Tiempo de captura:", {"Instantanea", "Por tiempo"}, 0, true},
      {&f.RgTipoCaptura,
       "Tipo de captura:",
       {"Pantalla completa", "Objeto bajo el raton", "Todas las pantallas", "Pantalla del raton",
        "Region o ventana", "Con desplazamiento"},
       0,
       true},
      {&f.RgFormato, "Formato:", {".BMP", ".JPG", ".PNG"}, 1, true},
      {&f.RgVista, "Tipo de vista", {"Tamaño Total", "Tamaño real"}, 0, false},
  };
  for (const auto& [g, caption, items, index, enabled] : groups) {
    EXPECT_EQ(g->Caption(), caption);
    EXPECT_EQ(g->Items(), items);
    EXPECT_EQ(g->ItemIndex(), index) << caption;
    EXPECT_EQ(g->Enabled(), enabled) << caption;
  }
  EXPECT_FALSE(f.T1.Enabled());
  EXPECT_EQ(f.T1.Interval(), 1500);
  EXPECT_TRUE(f.TSeg.Enabled());
  EXPECT_EQ(f.TSeg.Interval(), 1000);
}

TEST_F(ProgramTest, TabOrderRunsThroughThePanelsAsDesigned) {
  ASSERT_TRUE(Start());
  // A sequence holds direct children only: the form lists its panels and the scrolling area, and
  // each panel is asked for its own controls below.
  EXPECT_EQ(Names(FrmPrinc->TabSequence()), (std::vector<std::string>{"PnlSup", "PnlInf", "SbImg"}));
  EXPECT_EQ(Names(FrmPrinc->PnlSup.TabSequence()),
            (std::vector<std::string>{"RgTipoCaptura", "RgTiempo", "EdtTiempo", "BtnCapturar", "RgSecu", "Label1"}));
  EXPECT_EQ(Names(FrmPrinc->PnlInf.TabSequence()),
            (std::vector<std::string>{"RgFormato", "RgVista", "EdtGuardar", "BtnGuardar", "Label2"}));
}

// On a wider window the right-anchored groups keep their distance to the right edge and
// the top-anchored ones their place in proportion.
TEST_F(ProgramTest, TopPanelControlsFollowTheirAnchorsWhenTheWindowWidens) {
  platform.desktop.virtualScreen = {2120, 1000};  // client 1064 wide: twice the design width
  ASSERT_TRUE(Start());
  const TFrmPrinc& f = *FrmPrinc;
  EXPECT_EQ(f.PnlSup.Width(), 1064);
  // Moving by the whole added width of 532 keeps the right margin: 532 - 274 - 250 = 8 before, and
  // 1064 - 806 - 250 = 8 after.
  EXPECT_EQ(f.RgTipoCaptura.Left(), 274 + 532);
  EXPECT_EQ(f.RgVista.Left(), 402 + 532);
  // The middle of the control scales, not its left edge: 161 + 52 = 213 doubles to 426, and taking
  // off the half width of 52 leaves 374. The halves are integer divisions, so 105 / 2 counts as 52
  // on both sides of the sum.
  EXPECT_EQ(f.RgTiempo.Left(), (161 + 105 / 2) * 2 - 105 / 2);
  EXPECT_EQ(f.RgFormato.Left(), (201 + 68 / 2) * 2 - 68 / 2);
  EXPECT_EQ(f.EdtTiempo.Left(), 8);
  EXPECT_EQ(f.RgTiempo.Width(), 105);
}

TEST_F(ProgramTest, MainMenuAndPopupMenuHoldTheirItemsInOrder) {
  ASSERT_TRUE(Start());
  const TFrmPrinc& f = *FrmPrinc;
  // Compares addresses: the form must use this very menu object, not one with equal items.
  EXPECT_EQ(f.Menu(), &f.MMPrinc);
  EXPECT_EQ(States(f.MMPrinc), (std::vector<ItemState>{{"Archivo1", "Archivo", true},
                                                        {"Opciones1", "Opciones", true},
                                                        {"Windows1", "Ventanas", true},
                                                        {"Grabacion1", "Grabacion", true},
                                                        {"Ayuda1", "Ayuda", true}}));
  // Separators are ordinary items with the caption "-", so they count in the order. Copiar is
  // disabled right after the start.
  EXPECT_EQ(States(f.Archivo1), (std::vector<ItemState>{{"GuardarComo1", "Guardar Como", true},
                                                        {"Copiar1", "Copiar", false},
                                                        {"N1", "-", true},
                                                        {"AbrirBMP1", "Abrir BMP", true},
                                                        {"AbrirJPG1", "Abrir JPG", true}, {"AbrirPNG1", "Abrir PNG", true},
                                                        {"N3", "-", true},
                                                        {"Salir1", "Salir", true}}));
  EXPECT_EQ(States(f.Opciones1), (std::vector<ItemState>{{"Capturacontinua1", "Captura Secuencial", true}}));
  EXPECT_EQ(States(f.Windows1), (std::vector<ItemState>{{"Seleccion1", "Seleccion", true}}));
  EXPECT_EQ(States(f.Ayuda1), (std::vector<ItemState>{{"Ayuda2", "Ayuda", true},
                                                      {"N2", "-", true},
                                                      {"About1", "About", true},
                                                      {"Agradecimientos1", "Agradecimientos", true}}));
  // Two entries begin disabled here, UltimaRegion1 and DetenerCapturaSecuencial1.
  EXPECT_EQ(States(f.MnuSecundario),
            (std::vector<ItemState>{{"CapturaInstantanea1", "Captura Instantanea", true},
                                    {"Capturaportiempo1", "Captura por tiempo", true},
                                    {"CapturadeRegion1", "Captura de Region", true},
                                    {"UltimaRegion1", "Ultima region", false},
                                    {"CapturaconDesplazamiento1", "Captura con desplazamiento", true},
                                    {"Grabar2", "Grabar", true},
                                    {"N5", "-", true},
                                    {"DetenerCapturaSecuencial1", "Detener Secuencial", false},
                                    {"N4", "-", true},
                                    {"Restaurar1", "Restaurar", true},
                                    {"Cerrar1", "Cerrar", true}}));
}

TEST_F(ProgramTest, SalirEndsTheRunAndSeleccionShowsTheEditor) {
  ASSERT_TRUE(Start());
  // Run() returns in the fixture, so the clicks can follow it in plain sequence.
  app->Run();
  FrmPrinc->Seleccion1.Click();
  EXPECT_TRUE(FrmSel->Visible());
  EXPECT_FALSE(FrmSel->IsModal());
  FrmPrinc->Salir1.Click();
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(backend.terminated);
}

TEST_F(ProgramTest, HelpAnswersThatThereIsNoneEveryTime) {
  ASSERT_TRUE(Start());
  FrmPrinc->Ayuda2.Click();
  FrmPrinc->Ayuda2.Click();
  // The count has to stop the test when it is wrong, since the loop below would pass on an empty
  // list.
  ASSERT_EQ(backend.messages.size(), 2u);
  for (const auto& m : backend.messages) {
    EXPECT_EQ(m.caption, "Kelvora");
    EXPECT_EQ(m.text, "El sistema de ayuda todabia no fue implementado");
    EXPECT_EQ(m.kind, ui::MessageKind::Plain);
  }
}

TEST_F(ProgramTest, InformationDialogsShowModallyAsDesigned) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(FrmAbout->Caption(), "About Kelvora");
  EXPECT_EQ(FrmAbout->ClientSize(), (ui::Size{378, 320}));
  EXPECT_EQ(FrmAbout->Border(), ui::BorderStyle::Dialog);
  EXPECT_EQ(FrmAbout->Label4.Caption(), "2.1.0");
  EXPECT_EQ(FrmAbout->Label10.Caption(), "Dunmirt");
  EXPECT_EQ(FrmAbout->Label1.Caption(), "Version                            :");
  EXPECT_EQ(FrmAbout->Label13.Caption(), "GNU/Linux Ubuntu 6 + WINE");
  EXPECT_EQ(FrmAbout->Img.Picture().Width(), 376);
  EXPECT_EQ(FrmAbout->Img.Height(), 70);
  EXPECT_EQ(FrmAbout->Image1.GetBounds(), (ui::Bounds{175, -3, 82, 24}));
  EXPECT_EQ(FrmAgrade->Caption(), "Agradecimientos");
  EXPECT_EQ(FrmAgrade->ClientSize(), (ui::Size{375, 345}));
  EXPECT_EQ(FrmAgrade->Image1.Height(), 94);

  app->Run();  // the main window shows
  bool mainVisibleMeanwhile = false;
  // Runs while the dialog is open, inside the Click() below, and so sees the state that is gone
  // once the click returns. It leaves the form open itself; the check after the clicks expects it
  // hidden all the same.
  backend.modalAnswers.push_back([&](ui::Form& shown) {
    EXPECT_EQ(&shown, FrmAbout);
    EXPECT_TRUE(shown.IsModal());
    mainVisibleMeanwhile = FrmPrinc->Visible();
  });
  FrmPrinc->About1.Click();
  FrmPrinc->About1.Click();
  // The flag starts false, so this also fails if the queued answer did not run.
  EXPECT_TRUE(mainVisibleMeanwhile);
  // The second click has no answer queued and must still show the dialog, which proves that it can
  // be opened again after closing.
  EXPECT_EQ(backend.modalShows, (std::vector<std::string>{"FrmAbout", "FrmAbout"}));
  EXPECT_FALSE(FrmAbout->Visible());
}

TEST_F(ProgramTest, TextTypedIntoTheThanksIsKeptBetweenShowings) {
  ASSERT_TRUE(Start());
  // A copy taken before any showing, so that typing into the memo cannot change what the result is
  // compared with.
  const std::string original = FrmAgrade->Memo1.Text();
  EXPECT_NE(original.find("Gracias"), std::string::npos);
  backend.modalAnswers.push_back([](ui::Form&) {
    // The expected text ends in the new character, so the key must land at the end of the memo
    // without the caret being placed first.
    FrmAgrade->Memo1.KeyPress('!');
    FrmAgrade->Close();
  });
  std::string seen;
  // The second showing only reads. Were the form's text reset on closing or on showing, this would
  // give the original without the added character.
  backend.modalAnswers.push_back([&](ui::Form&) { seen = FrmAgrade->Memo1.Text(); });
  FrmPrinc->Agradecimientos1.Click();
  FrmPrinc->Agradecimientos1.Click();
  EXPECT_EQ(seen, original + "!");
}

// The pictures of our own design draw at any size the display asks for, keeping what the
// windows rely on: the badge's left-out colour in its bottom-left pixel.
TEST(Artwork, DrawsAtAnySizeWithTheBadgeStillTransparent) {
  // The sizes are 82 by 24 at 100, 125, 150 and 200 percent; 82 * 1.25 = 102.5 is rounded up to
  // 103.
  for (const auto& [w, h] : {std::pair{82, 24}, std::pair{103, 30}, std::pair{123, 36}, std::pair{164, 48}}) {
    const imaging::Picture badge = AboutBadge(w, h);
    ASSERT_EQ(badge.Width(), w);
    ASSERT_EQ(badge.Height(), h);
    EXPECT_EQ(badge.GetPixel(0, h - 1), imaging::MakeColour(255, 0, 255));
    // The middle must be painted, or a badge filled with nothing but the left-out colour would
    // pass.
    EXPECT_NE(badge.GetPixel(w / 2, h / 2), imaging::MakeColour(255, 0, 255));
  }
  // Twice the size: the red dot of the start picture sits at twice its place, as large.
  const imaging::Picture twice = StartPicture(1280, 960);
  EXPECT_EQ(twice.GetPixel(224, 184), StartPicture().GetPixel(112, 92));
  // 16 pixels at twice the size are 8 units, still on the dot. The next check goes 22 pixels, or
  // 11 units, and must be off it, so a dot that grew too much is caught as well as one that kept
  // its size in pixels.
  EXPECT_EQ(twice.GetPixel(224 + 16, 184), StartPicture().GetPixel(112, 92)) << "the dot keeps its size in units";
  EXPECT_NE(twice.GetPixel(224 + 22, 184), StartPicture().GetPixel(112, 92));
}
