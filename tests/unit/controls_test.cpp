/*
 * Exercises controls, timers, failure messages, the numeric key filter and the integer parser
 * without real windows. A scripted backend takes the place of the window system: tests move its
 * clock by hand and read back the messages it was asked to show. Handlers are lambdas that count
 * their runs or throw, which shows both when a control calls them and where their failures end up.
 * Failures in user clicks and timer ticks become messages, while those set off by code reach the
 * caller.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <stdexcept>

#include "forms/numeric_key_filter.h"
#include "support/scripted_backend.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/panel.h"
#include "ui/scroll_box.h"
#include "ui/speed_button.h"
#include "ui/radio_group.h"
#include "ui/str_to_int.h"
#include "ui/timer.h"

using testsupport::ScriptedBackend;

namespace {

// The order of the members matters: app is built on backend, and form is made by app with
// formInstance, so each must come after what it uses. Controls local to a test are destroyed
// before the form that owns them. The title set here is the caption expected on the messages.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() { app.SetTitle("Kelvora"); }
  ScriptedBackend backend;
  ui::Application app{backend};
  ui::Form* formInstance = nullptr;
  ui::Form& form = app.CreateForm(formInstance, "TForm", "Form", "Form", ui::BorderStyle::Single);
};

}  // namespace

TEST_F(ControlsTest, RadioGroupRunsItsHandlerOnlyWhenTheSelectionChanges) {
  int clicks = 0;
  ui::RadioGroup group(&form, "Rg", {"A", "B"}, 0);  // the design-time selection runs nothing
  group.OnClick = [&] { ++clicks; };
  group.SetItemIndex(0);
  EXPECT_EQ(clicks, 0);
  group.SetEnabled(false);
  group.SetItemIndex(1);  // code changes it, even while disabled
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(group.ItemIndex(), 1);
  group.ClickItem(0);  // the user cannot click a disabled group
  EXPECT_EQ(clicks, 1);
  group.SetEnabled(true);
  // Item 1 is already selected, so even a user's click on it runs nothing.
  group.ClickItem(1);
  EXPECT_EQ(clicks, 1);
  group.ClickItem(0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(group.ItemIndex(), 0);
}

TEST_F(ControlsTest, RadioGroupHandlerFailureSetByCodeGoesToTheCaller) {
  ui::RadioGroup group(&form, "Rg", {"A", "B"}, 0);
  group.OnClick = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(group.SetItemIndex(1), std::runtime_error);
  EXPECT_EQ(group.ItemIndex(), 1);  // selected first, then the handler ran
  group.ClickItem(0);               // by the user: the default handler reports it
  ASSERT_EQ(backend.messages.size(), 1u);
  // The handler threw "boom" without a full stop; the report adds it.
  EXPECT_EQ(backend.messages[0].text, "boom.");
}

TEST_F(ControlsTest, TimerPeriodsFollowTheEnableAndIntervalRules) {
  ui::Timer timer(form, "T", false, 1000);
  backend.FormCreated(form);  // the clock takes the timer on
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  backend.Advance(5000);
  EXPECT_EQ(ticks, 0);
  // Puts the clock at 5300, off the multiples of 1000. A period counted from the timer's creation
  // would tick at 6000, only 700 after the enabling, and fail the check at 999.
  backend.Advance(300);
  timer.SetEnabled(true);  // the period starts now: first tick one interval later
  backend.Advance(999);
  EXPECT_EQ(ticks, 0);
  backend.Advance(1);
  EXPECT_EQ(ticks, 1);
  backend.Advance(600);
  timer.SetEnabled(true);  // already enabled: the period goes on
  timer.SetInterval(1000);
  // 600 + 400 completes the period begun at the last tick, which shows that neither setter above
  // restarted it when given the value it already had.
  backend.Advance(400);
  EXPECT_EQ(ticks, 2);
  // These 500 are thrown away by the new interval: the next tick comes 2000 after the change, not
  // 1500.
  backend.Advance(500);
  timer.SetInterval(2000);  // another interval: a new period
  backend.Advance(1999);
  EXPECT_EQ(ticks, 2);
  backend.Advance(1);
  EXPECT_EQ(ticks, 3);
  timer.SetInterval(0);  // never ticks
  backend.Advance(10000);
  EXPECT_EQ(ticks, 3);
}

// A timer the system refuses to start stands disabled: the sequence sees it is not running
// and a later start tries again.
TEST_F(ControlsTest, ATimerTheSystemRefusesStandsDisabled) {
  // Throws on any change of a property, as a window layer does when the system will not start a
  // timer.
  struct Refusing : ui::Peer {
    void Changed(ui::Property) override { throw std::runtime_error("Not enough quota is available."); }
  };
  ui::Timer timer(form, "T", false, 1000);
  timer.SetPeer(std::make_unique<Refusing>());
  EXPECT_THROW(timer.SetEnabled(true), std::runtime_error);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_THROW(timer.SetEnabled(true), std::runtime_error) << "tried again";
  // With no peer nothing can refuse, so the timer is enabled again and the next step can test a
  // restart instead of a start.
  timer.SetPeer(nullptr);
  timer.SetEnabled(true);
  // The comma expression attaches the refusing peer and changes the interval in one statement; the
  // outer parentheses keep the macro from reading its comma as one between arguments.
  EXPECT_THROW((timer.SetPeer(std::make_unique<Refusing>()), timer.SetInterval(500)), std::runtime_error);
  EXPECT_FALSE(timer.Enabled()) << "a restart the system refused leaves the timer stopped";
}

TEST_F(ControlsTest, TimerGoesOnTickingAfterAFailureInItsHandler) {
  ui::Timer timer(form, "T", true, 100);
  backend.FormCreated(form);
  int ticks = 0;
  timer.OnTimer = [&] {
    ++ticks;
    throw std::runtime_error("Cannot create file \"x\".");
  };
  // At an interval of 100 the ticks fall at 100, 200 and 300, and each failure gets its own
  // message.
  backend.Advance(350);
  EXPECT_EQ(ticks, 3);
  ASSERT_EQ(backend.messages.size(), 3u);
  EXPECT_EQ(backend.messages[0], (testsupport::ShownMessage{"Kelvora", "Cannot create file \"x\".", ui::MessageKind::Error}));
}

TEST(FailureText, AFullStopIsAddedOnlyWhenMissing) {
  // Only the last character counts: a closing semicolon still gets a full stop, an empty text
  // becomes a lone one, and three dots gain no fourth.
  const std::pair<std::string, std::string> cases[] = {
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Bitmap image is not valid.", "Bitmap image is not valid."},
      {"Error: GetTempPath;", "Error: GetTempPath;."},
      {"", "."},
      {"Fin...", "Fin..."},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ui::Application::FailureText(message), shown);
}

TEST_F(ControlsTest, AFailingHandlerIsReportedAndTheNextOneStillRuns) {
  ui::Button button(&form, "Btn");
  int runs = 0;
  button.OnClick = [&] {
    ++runs;
    throw std::runtime_error("'abc' is not a valid integer value");
  };
  button.Click();
  button.Click();
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(backend.messages.size(), 2u);
  EXPECT_EQ(backend.messages[1].text, "'abc' is not a valid integer value.");
  EXPECT_EQ(backend.messages[1].kind, ui::MessageKind::Error);
  button.SetEnabled(false);
  button.Click();
  EXPECT_EQ(runs, 2);
}

TEST(NumericKeyFilter, DigitsAndEditingKeysPassNothingElse) {
  // Each case is the key, whether a minus is allowed, and whether the key passes. Codes 1, 3, 22
  // and 24 are the characters that Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X send, so blocking them would
  // break selecting, copying, pasting and cutting.
  const std::tuple<char, bool, bool> cases[] = {
      {'0', false, true}, {'9', false, true}, {'5', true, true},   {'-', false, false}, {'-', true, true},
      {'\b', false, true}, {1, false, true},  {3, false, true},    {22, false, true},   {24, false, true},
      {'a', false, false}, {'Q', false, false}, {' ', true, false}, {'+', true, false},  {'.', false, false},
      {'\r', false, false}, {27, false, false},
  };
  for (const auto& [key, minus, passes] : cases) {
    char k = key;
    // The filter takes the key by reference and rejects it by setting it to 0, hence the copy.
    FiltroTeclaNumerica(k, minus);
    EXPECT_EQ(k, passes ? key : 0) << int(key) << " minus " << minus;
  }
}

TEST(StrToInt, DecimalIntegersWithinThirtyTwoBits) {
  EXPECT_EQ(ui::StrToInt("10"), 10);
  EXPECT_EQ(ui::StrToInt("-45"), -45);
  EXPECT_EQ(ui::StrToInt("00007"), 7);
  EXPECT_EQ(ui::StrToInt("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would be
  // applied to a wider type.
  EXPECT_EQ(ui::StrToInt("-2147483648"), -2147483647 - 1);
  // One past either limit fails rather than wrapping, and spaces, a plus sign and digits outside
  // ASCII are refused, not skipped.
  for (const char* bad : {"", "-", "1.5", "2147483648", "-2147483649", "99999999999", "1e3", "x", " 5", "5 ", "+5", "--5", "5-", "\t5", "٥"}) {
    try {
      ui::StrToInt(bad);
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      // The message quotes the input unchanged and has no full stop, which is added only when the
      // failure is shown.
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

// Every kind of control asks the window layer for the peer of its own kind, never for its
// base's: a kind that did not say which it is would get a plain control's, or a button's.
TEST_F(ControlsTest, EveryKindOfControlAsksForThePeerOfItsKind) {
  // Notes which overload a control picked and returns no peer, so nothing is really built.
  struct Recording : ui::PeerFactory {
    std::string asked;
    std::unique_ptr<ui::Peer> Note(const char* kind) {
      asked = kind;
      return nullptr;
    }
    std::unique_ptr<ui::Peer> Make(ui::Control&) override { return Note("Control"); }
    std::unique_ptr<ui::Peer> Make(ui::Label&) override { return Note("Label"); }
    std::unique_ptr<ui::Peer> Make(ui::Button&) override { return Note("Button"); }
    std::unique_ptr<ui::Peer> Make(ui::BitButton&) override { return Note("BitButton"); }
    std::unique_ptr<ui::Peer> Make(ui::CheckBox&) override { return Note("CheckBox"); }
    std::unique_ptr<ui::Peer> Make(ui::Edit&) override { return Note("Edit"); }
    std::unique_ptr<ui::Peer> Make(ui::ListBox&) override { return Note("ListBox"); }
    std::unique_ptr<ui::Peer> Make(ui::ComboBox&) override { return Note("ComboBox"); }
    std::unique_ptr<ui::Peer> Make(ui::RadioGroup&) override { return Note("RadioGroup"); }
    std::unique_ptr<ui::Peer> Make(ui::Panel&) override { return Note("Panel"); }
    std::unique_ptr<ui::Peer> Make(ui::ScrollBox&) override { return Note("ScrollBox"); }
    std::unique_ptr<ui::Peer> Make(ui::Image&) override { return Note("Image"); }
    std::unique_ptr<ui::Peer> Make(ui::SpeedButton&) override { return Note("SpeedButton"); }
  } factory;
  ui::Control plain(&form, "Plain");
  ui::Label label(&form, "Label");
  ui::Button button(&form, "Button");
  ui::BitButton bit(&form, "BitButton");
  ui::CheckBox check(&form, "CheckBox");
  ui::Edit edit(&form, "Edit");
  ui::ListBox list(&form, "ListBox");
  ui::ComboBox combo(&form, "ComboBox");
  ui::RadioGroup group(&form, "RadioGroup", {"A"}, 0);
  ui::Panel panel(&form, "Panel");
  ui::ScrollBox scroll(&form, "ScrollBox");
  ui::Image image(&form, "Image");
  ui::SpeedButton speed(&form, "SpeedButton");
  // Each of these controls is named after its kind, so its name is also the expected answer. The
  // calls go through the base pointer, so a kind lacking its own override is caught. The plain
  // control has a different name and is checked apart.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&label, &button, &bit, &check, &edit, &list, &combo,
                                                             &group, &panel, &scroll, &image, &speed}) {
    c->MakePeer(factory);
    EXPECT_EQ(factory.asked, c->Name());
  }
  plain.MakePeer(factory);
  EXPECT_EQ(factory.asked, "Control");
}
