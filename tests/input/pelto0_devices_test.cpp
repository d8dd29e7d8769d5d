// The answer buttons against keyboards and joysticks the stand-in controls: press edges, the
// chosen keys and buttons, the devices the gauge opens, and devices that fail.
#include "input/devices.h"
#include "tests/input/answer_buttons.h"

namespace talvorn::host {
namespace {

namespace dev = input::devices;

// Presses keys and buttons on devices held by the simulator, ticks so that the gauge reads them,
// and compares the green and red counters with the expected totals. Settings that decide which
// devices the gauge can open are made before start(), because it sets them up while loading;
// failures of reads, polls and acquisitions are injected afterwards. The first two codes below are
// the gauge's initial green and red keys, which answer when the parameter string chooses no
// others.
constexpr std::uint8_t kKeypadMinus = 0x4A;
constexpr std::uint8_t kKeypadPlus = 0x4E;
constexpr std::uint8_t kSpace = 0x39;

// One update with the pilot's hands as `act` leaves them.
struct Step {
  enum Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, Nothing } kind;
  // A key code for the two key kinds and a button number for the two button kinds; Nothing ignores
  // it.
  int code;
  int green;  // counters after the update
  int red;
};

class Presses : public AnswerButtons {
 protected:
  // Changes one input, runs one update, then compares running totals, not increases. Inputs stay
  // down until a step releases them, and both they and the counters carry over from one call to
  // the next within a test, so a later list must start from where the earlier one ended.
  void run(const std::vector<Step>& steps, const char* what) {
    int n = 0;
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::KeyDown: host.input().press_key(static_cast<std::uint8_t>(s.code)); break;
        case Step::KeyUp: host.input().release_key(static_cast<std::uint8_t>(s.code)); break;
        case Step::ButtonDown: host.input().press_button(s.code); break;
        case Step::ButtonUp: host.input().release_button(s.code); break;
        case Step::Nothing: break;
      }
      host.tick();
      ++n;
      EXPECT_EQ(green, s.green) << what << ", update " << n;
      EXPECT_EQ(red, s.red) << what << ", update " << n;
    }
  }
};

TEST_F(Presses, EachPressCountsOnceHoweverLongAndThroughWhicheverInput) {
  start();
  run({{Step::KeyDown, kKeypadMinus, 1, 0},
       {Step::Nothing, 0, 1, 0},
       {Step::Nothing, 0, 1, 0},
       {Step::KeyUp, kKeypadMinus, 1, 0},
       {Step::KeyDown, kKeypadMinus, 2, 0}},
      "held key");
  // Key and button act as one input for a colour: a press counts only if both were up at the
  // update before. Releasing the key while button 3 is down therefore leaves green unarmed, and
  // the count reaches 3 only after both are up.
  run({{Step::ButtonDown, 3, 2, 0},  // the key is still down
       {Step::KeyUp, kKeypadMinus, 2, 0},
       {Step::ButtonUp, 3, 2, 0},
       {Step::ButtonDown, 3, 3, 0},
       {Step::KeyDown, kKeypadMinus, 3, 0},
       {Step::ButtonUp, 3, 3, 0},
       {Step::KeyUp, kKeypadMinus, 3, 0}},
      "key and button one after the other");
  host.input().press_key(kKeypadMinus);
  host.input().press_button(3);
  run({{Step::Nothing, 0, 4, 0}}, "key and button together");
  host.input().release_key(kKeypadMinus);
  host.input().release_button(3);
  // The first step gives the gauge an update with both green inputs up; without it the next press
  // of keypad minus would not be a new edge. The red inputs stay down across green's press to show
  // that the colours are tracked apart.
  run({{Step::Nothing, 0, 4, 0},
       {Step::KeyDown, kKeypadPlus, 4, 1},
       {Step::ButtonDown, 4, 4, 1},
       {Step::KeyDown, kKeypadMinus, 5, 1},
       {Step::KeyUp, kKeypadPlus, 5, 1},
       {Step::ButtonUp, 4, 5, 1},
       {Step::ButtonDown, 4, 5, 2}},
      "red beside green");
  // Keypad minus is still down from the last run, and no tick follows the click: it counts at
  // once, outside the edge detection.
  EXPECT_TRUE(click_green(host));
  EXPECT_EQ(green, 6) << "a click counts whatever the keyboard holds";
}

struct Choice {
  const char* parameters;
  int green_key, green_button, red_key, red_button;  // -1: none answers
};

TEST_F(Presses, TheParameterStringChoosesTheKeysAndButtonsThatCount) {
  // The out-of-range row uses values that would look right if cut short: the low byte of 0x14A is
  // 0x4A, the initial green key, and 131 - 128 is 3, the initial green button. Both must answer
  // nothing instead.
  const Choice choices[] = {
      {"", kKeypadMinus, 3, kKeypadPlus, 4},
      {"talvorn\\767\\pelto0!pelto0,50,50,10,10", kKeypadMinus, 3, kKeypadPlus, 4},
      {"Rx4E GBUTTON2 RBUTTON3", kKeypadMinus, 2, kKeypadPlus, 3},
      {"GBUTTON2 Rx1D RBUTTON3", kKeypadMinus, 2, 0x1D, 3},
      {"RBUTTON12 Gx1C", 0x1C, 3, kKeypadPlus, 12},
      {"Gx39 Rx0F GBUTTON0 RBUTTON127", kSpace, 0, 0x0F, 127},
      // Out of range: that key or button answers nothing; nothing else changes.
      {"Gx14A GBUTTON131", -1, -1, kKeypadPlus, 4},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.parameters);
    // The parameter string is handed over at load, so a new choice needs a fresh load; this also
    // zeroes both counters.
    restart(c.parameters);
    // Every key and every button in turn: only the chosen ones answer, each for its colour.
    for (int code = 0; code < 256; ++code) {
      // Counts are compared as increases over one code. The second tick lets the gauge see the
      // release, so the next code starts with nothing held. Checking both colours also catches a
      // code that answers for the wrong one.
      const int before_green = green, before_red = red;
      host.input().press_key(static_cast<std::uint8_t>(code));
      host.tick();
      host.input().release_key(static_cast<std::uint8_t>(code));
      host.tick();
      EXPECT_EQ(green - before_green, code == c.green_key ? 1 : 0) << "key " << code;
      EXPECT_EQ(red - before_red, code == c.red_key ? 1 : 0) << "key " << code;
    }
    for (int button = 0; button < 128; ++button) {
      const int before_green = green, before_red = red;
      host.input().press_button(button);
      host.tick();
      host.input().release_button(button);
      host.tick();
      EXPECT_EQ(green - before_green, button == c.green_button ? 1 : 0) << "button " << button;
      EXPECT_EQ(red - before_red, button == c.red_button ? 1 : 0) << "button " << button;
    }
  }
}

TEST_F(Presses, OneKeyChosenForBothColoursCountsIntoBoth) {
  start("Gx4E");  // green on keypad plus, red left at its own keypad plus
  run({{Step::KeyDown, kKeypadPlus, 1, 1}, {Step::Nothing, 0, 1, 1}, {Step::KeyUp, kKeypadPlus, 1, 1},
       {Step::KeyDown, kKeypadPlus, 2, 2}},
      "shared key");
}

TEST_F(Presses, WithoutAJoystickKeysAndClicksStillCount) {
  host.input().set_controllers({});
  start();
  EXPECT_EQ(host.input().opened_controller(), -1);
  run({{Step::ButtonDown, 3, 0, 0}, {Step::ButtonDown, 4, 0, 0}, {Step::KeyDown, kKeypadMinus, 1, 0},
       {Step::KeyDown, kKeypadPlus, 1, 1}},
      "no joystick");
  click_green(host);
  EXPECT_EQ(green, 2);
}

TEST_F(Presses, TheMainPanelEntrysParameterStringChoosesTheButtons) {
  host.load_panel(write_panel("talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx1C GBUTTON2 RBUTTON3"));
  ASSERT_TRUE(host.loaded("pelto0"));
  host.start();
  host.tick();
  // Here the hub loaded from the panel owns the counters, so the fixture's green and red are not
  // registered and stay unused. An unregistered name reads as -1, which no expected total equals.
  auto counter = [&](const char* name) { return host.variable(name).value_or(-1); };
  // Button 4 and keypad minus have been replaced by the entry and must add nothing. It has no Rx
  // tag, so keypad plus still counts for red.
  const struct {
    bool key;
    int code;
    int green, red;
  } presses[] = {{false, 2, 1, 0}, {false, 3, 1, 1}, {false, 4, 1, 1}, {true, 0x1C, 2, 1}, {true, kKeypadMinus, 2, 1},
                 {true, kKeypadPlus, 2, 2}};
  for (const auto& p : presses) {
    p.key ? host.input().press_key(static_cast<std::uint8_t>(p.code)) : host.input().press_button(p.code);
    host.tick();
    p.key ? host.input().release_key(static_cast<std::uint8_t>(p.code)) : host.input().release_button(p.code);
    host.tick();
    EXPECT_EQ(counter("green"), p.green) << (p.key ? "key " : "button ") << p.code;
    EXPECT_EQ(counter("red"), p.red) << (p.key ? "key " : "button ") << p.code;
  }
}

// Which game controller the gauge opens, and how it sets both devices up.
struct Controllers {
  const char* what;
  // The position in this list is the controller's number, to which configured and opened refer.
  std::vector<bool> attached;  // each opens or refuses to open
  bool configuration;          // the joystick-configuration interface is offered
  int configured;              // controller the configuration names first; -1 unreadable
  int opened;                  // -1: none, the keyboard alone
};

// Only an unreadable configuration makes the gauge try the controllers in turn. A configured one
// that refuses or is not attached is not replaced by another, even when another would open.
TEST_F(AnswerButtons, OpensTheConfiguredControllerElseTheFirstThatOpens) {
  const Controllers cases[] = {
      {"the configured one", {true, true, true}, true, 1, 1},
      {"configured first", {true, true}, true, 0, 0},
      {"configuration unreadable: first that opens", {false, true, true}, true, -1, 1},
      {"configured one refuses: none", {true, false}, true, 1, -1},
      {"configured one not attached: none", {true}, true, 3, -1},
      {"no configuration interface: none", {true}, false, 0, -1},
      {"none attached", {}, true, 0, -1},
  };
  for (const Controllers& c : cases) {
    SCOPED_TRACE(c.what);
    // This second handle would keep the module in memory past the unload, and the next case would
    // then meet the state left by the previous one.
    gauge.close();
    host.unload();
    host.input().set_controllers(c.attached);
    host.input().set_joystick_configuration(c.configuration);
    host.input().set_configured_controller(c.configured);
    green = red = 0;
    start();
    EXPECT_EQ(host.input().opened_controller(), c.opened);
    EXPECT_EQ(host.input().keyboard_cooperation(), dev::kNonExclusive | dev::kBackground);
    EXPECT_EQ(host.input().joystick_cooperation(), c.opened >= 0 ? dev::kExclusive | dev::kForeground : 0u);
    EXPECT_TRUE(host.input().keyboard_acquired());
    host.input().press_button(3);
    host.tick();
    host.input().release_button(3);
    EXPECT_EQ(green, c.opened >= 0 ? 1 : 0);
  }
}

// Keyboard and joystick make one acquisition each, so a total still at 2 after five more updates
// shows that neither is acquired again while it is held.
TEST_F(AnswerButtons, TheJoystickIsAcquiredByTheFirstUpdateNotAtLoad) {
  load();
  EXPECT_EQ(host.input().acquisitions(), 1) << "the keyboard only";
  host.start();
  host.tick();
  EXPECT_EQ(host.input().acquisitions(), 2);
  host.tick(5);
  EXPECT_EQ(host.input().acquisitions(), 2) << "held from then on";
}

TEST_F(AnswerButtons, UnloadReleasesEveryDevice) {
  start();
  EXPECT_GT(host.input().open_objects(), 0);
  gauge.close();
  host.unload();
  EXPECT_EQ(host.input().open_objects(), 0);
}

class FailingDevices : public Presses {};

TEST_F(FailingDevices, AFailedKeyboardReadReadsAsReleasedForThatUpdate) {
  start();
  run({{Step::KeyDown, kKeypadMinus, 1, 0}}, "pressed");
  host.input().fail_keyboard_reads(1);
  // The failed read left every byte with its down bit set; none of it counts.
  run({{Step::Nothing, 0, 1, 0}}, "failed read");
  EXPECT_EQ(red, 0);
  // The key is still held: after an update that read it released, it counts as a new press.
  run({{Step::Nothing, 0, 2, 0}, {Step::Nothing, 0, 2, 0}}, "read again");
}

// A lost device differs from a plain failed read: the gauge acquires it again within the same
// update but does not repeat the read. The press is not missed, because the key is still down at
// the next update.
TEST_F(FailingDevices, LostKeyboardIsAcquiredAgainAndReadAtTheNextUpdate) {
  start();
  host.input().fail_keyboard_reads(1, dev::kInputLost);
  host.input().press_key(kKeypadPlus);
  host.tick();
  EXPECT_EQ(red, 0);
  EXPECT_TRUE(host.input().keyboard_acquired());
  host.tick();
  EXPECT_EQ(red, 1);
}

TEST_F(FailingDevices, AcquisitionThatStaysLostGivesUpForThisUpdateAndTriesAgainAtTheNext) {
  start();
  // Loading has already acquired devices, so only the increase over this value belongs to the
  // update under test.
  const int before = host.input().acquisitions();
  host.input().fail_keyboard_reads(1, dev::kInputLost);
  host.input().lose_acquisitions(1000);
  host.input().press_key(kKeypadPlus);
  host.tick();  // returns: the simulator's thread is not held
  const int in_one_update = host.input().acquisitions() - before;
  EXPECT_GE(in_one_update, 2) << "asked again while the answer was 'lost'";
  EXPECT_LE(in_one_update, 8);
  host.input().lose_acquisitions(0);
  // Two updates leave room for one that only regains the keyboard and one that reads it. The key
  // was held throughout and must count once.
  host.tick();
  host.tick();
  EXPECT_EQ(red, 1);
}

// Unlike a failed keyboard read, a failed poll does not read as released, so a button held across
// it makes no new edge and is not counted twice.
TEST_F(FailingDevices, AFailedJoystickPollKeepsTheLastButtonsRead) {
  start();
  run({{Step::ButtonDown, 4, 0, 1}}, "pressed");
  host.input().fail_joystick_polls(3);
  // Released and pressed again while the joystick cannot be read: the state read last stays.
  host.input().release_button(4);
  host.tick();
  host.input().press_button(4);
  host.tick();
  EXPECT_EQ(red, 1);
  host.input().release_button(4);
  // Two updates follow the release, so the gauge has seen the button up before the last press even
  // if the first of them still meets a failed poll.
  run({{Step::Nothing, 0, 0, 1}, {Step::Nothing, 0, 0, 1}, {Step::ButtonDown, 4, 0, 2}}, "read again");
}

TEST_F(FailingDevices, JoystickCountsOnlyWhileTheSimulatorIsInFrontTheKeyboardAlways) {
  host.input().set_simulator_in_front(false);
  start();
  run({{Step::ButtonDown, 3, 0, 0}, {Step::ButtonUp, 3, 0, 0}, {Step::KeyDown, kKeypadMinus, 1, 0}}, "behind");
  host.input().set_simulator_in_front(true);
  // Keypad minus is still held from behind, so button 3 adds nothing at first. Once both are up,
  // its next press brings green to 2, which proves that the joystick is read again.
  run({{Step::ButtonDown, 3, 1, 0}, {Step::KeyUp, kKeypadMinus, 1, 0}, {Step::ButtonUp, 3, 1, 0},
       {Step::ButtonDown, 3, 2, 0}},
      "in front");
}

TEST_F(FailingDevices, WithoutASimulatorWindowTheKeyboardAndClicksStillCount) {
  host.input().set_simulator_window(false);
  start();
  // Exclusive use of a joystick needs the window: its set-up ends there.
  EXPECT_EQ(host.input().joystick_cooperation(), 0u);
  run({{Step::KeyDown, kKeypadMinus, 1, 0}, {Step::KeyDown, kKeypadPlus, 1, 1}}, "no window");
  click_green(host);
  EXPECT_EQ(green, 2);
}

TEST_F(FailingDevices, WithoutDirectInputOnlyClicksCount) {
  host.input().set_direct_input(false);
  start();
  EXPECT_EQ(host.input().open_objects(), 0);
  run({{Step::KeyDown, kKeypadMinus, 0, 0}, {Step::ButtonDown, 4, 0, 0}}, "no devices");
  click_green(host);
  EXPECT_EQ(green, 1);
}

}  // namespace
}  // namespace talvorn::host
