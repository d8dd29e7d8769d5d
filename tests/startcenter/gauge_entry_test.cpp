// The answer-button entry: the parameter field found the way pelto0's reader expects it and
// rewritten without touching any other byte of the panel.cfg.
#include "startcenter/gauge_entry.h"

#include <gtest/gtest.h>

#include "host/panel_config.h"
#include "input/buttons.h"
#include "tests/paneltools/files.h"

namespace talvorn::startcenter {
namespace {

// Checks the text editing that carries the chosen codes into a panel.cfg. build_gauge_parameters
// joins four codes into one field, extract_gauge_parameters finds that field in a gauge entry, and
// save_parameters and restore_entry change the file's text in place and report through EntryEdit.
// The edited texts are compared whole, so a stray change elsewhere fails as well. Saved entries
// are also read back through the host's and pelto0's own parsers.
constexpr AnswerEntrySpot k767{0, "talvorn\\767\\pelto0!pelto0"};
// A spot is a window number and a gauge name, without a gauge number, because the entry may stand
// under any gaugeNN of its window.
constexpr AnswerEntrySpot kA320{1, "talvorn\\A320F\\pelto0!pelto0"};
const std::string kDefault767 = "talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3";

TEST(GaugeParameters, BuiltFromTheChosenCodes) {
  // The letter takes the place of the 0 in a key code, 0x4A becoming Gx4A, and the joystick texts
  // go in unchanged.
  EXPECT_EQ(build_gauge_parameters({"0x4A", "0x4E", "GBUTTON2", "RBUTTON3"}), "Gx4A Rx4E GBUTTON2 RBUTTON3");
  EXPECT_EQ(build_gauge_parameters({"0x1C", "0x4E", "GBUTTON9", "RBUTTON3"}), "Gx1C Rx4E GBUTTON9 RBUTTON3");
  EXPECT_EQ(build_gauge_parameters({"", "0x4E", "GBUTTON2", "RBUTTON3"}), " Rx4E GBUTTON2 RBUTTON3");
  // An empty code adds no letter but its separators stay, so four empty codes still give three
  // spaces.
  EXPECT_EQ(build_gauge_parameters({"", "", "", ""}), "   ");
}

// The gauge name is field 1 and the four position numbers are 2 to 5, which makes the parameters
// field 6. Enclosing quotes, a // comment and a seventh field are not part of it.
TEST(GaugeParameters, ExtractedFromTheSixthField) {
  const struct {
    const char* value;
    const char* field;
  } cases[] = {
      {"talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3", "Gx4A Rx4E GBUTTON2 RBUTTON3"},
      {"\"talvorn\\767\\pelto0!pelto0, 50,50,10,10, Gx1C Rx4E GBUTTON9 RBUTTON3\"", "Gx1C Rx4E GBUTTON9 RBUTTON3"},
      {"talvorn\\767\\pelto0!pelto0, 50,50,10,10, Gx4A Rx4E // answer buttons", "Gx4A Rx4E"},
      {"talvorn\\767\\pelto0!pelto0, 50,50,10,10", ""},
      {"talvorn\\767\\pelto0!pelto0, 50,50,10,10,", ""},
      {"talvorn\\767\\pelto0!pelto0, 50,50,10,10, P, extra", "P"},
  };
  for (const auto& c : cases) EXPECT_EQ(extract_gauge_parameters(c.value), c.field) << c.value;
  // Fields count from 1, and one past the end is an empty text and not an error.
  EXPECT_EQ(nth_field("a,b,c", ',', 3), "c");
  EXPECT_EQ(nth_field("a,b,c,", ',', 3), "c");
  EXPECT_EQ(nth_field("a,b,c", ',', 4), "");
  EXPECT_EQ(nth_field("", ',', 1), "");
}

// value and saved hold just what follows gauge03=; the test adds the lines around them.
struct Edit {
  const char* what;
  std::string value;
  std::optional<std::string> saved;  // nothing: no answer-button entry
};

TEST(GaugeEntry, OnlyTheParameterFieldChanges) {
  const std::string p = "Gx1C Rx4E GBUTTON9 RBUTTON3";
  // The parameter 50 also occurs among the position numbers, so an edit that searched for the old
  // text would change the wrong 50. A missing sixth field is added with its comma before a comment
  // or closing quote. With four fields the position is incomplete, and the entry is refused.
  const Edit cases[] = {
      {"defaults", kDefault767, "talvorn\\767\\pelto0!pelto0,         50,50,10,10, " + p},
      {"comment kept", "talvorn\\767\\pelto0!pelto0, 50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3 // answers",
       "talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p + " // answers"},
      {"in quotes", "\"talvorn\\767\\pelto0!pelto0, 50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3\"",
       "\"talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p + "\""},
      {"hand-edited parameter equal to the position", "talvorn\\767\\pelto0!pelto0, 50,50,10,10, 50",
       "talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p},
      {"no sixth field", "talvorn\\767\\pelto0!pelto0, 50,50,10,10",
       "talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p},
      {"no sixth field, a comment", "talvorn\\767\\pelto0!pelto0, 50,50,10,10 // main panel",
       "talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p + " // main panel"},
      {"no sixth field, in quotes", "\"talvorn\\767\\pelto0!pelto0, 50,50,10,10\"",
       "\"talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p + "\""},
      {"empty sixth field", "talvorn\\767\\pelto0!pelto0, 50,50,10,10,", "talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p},
      {"seventh field kept", "talvorn\\767\\pelto0!pelto0, 50,50,10,10, Gx4A, 7",
       "talvorn\\767\\pelto0!pelto0, 50,50,10,10, " + p + ", 7"},
      {"four fields", "talvorn\\767\\pelto0!pelto0, 50,50,10", std::nullopt},
      {"gauge alone", "talvorn\\767\\pelto0!pelto0", std::nullopt},
  };
  for (const Edit& c : cases) {
    // The lines before and after hold commas and numbers of their own, so an edit that strays out
    // of gauge03 shows up.
    std::string file = "[Window00]\r\nsize_mm=1600,1200\r\ngauge03=" + c.value + "\r\ngauge04=x, 1,2,3,4\r\n";
    const std::string before = file;
    const EntryEdit result = save_parameters(file, k767, p);
    if (!c.saved) {
      EXPECT_EQ(result, EntryEdit::no_entry) << c.what;
      EXPECT_EQ(file, before) << c.what;
      // A refused entry has no saved text to read back.
      continue;
    }
    EXPECT_EQ(result, EntryEdit::done) << c.what;
    EXPECT_EQ(file, "[Window00]\r\nsize_mm=1600,1200\r\ngauge03=" + *c.saved + "\r\ngauge04=x, 1,2,3,4\r\n") << c.what;
    // What the simulator hands pelto0 from the saved entry, and what pelto0 makes of it.
    std::string error;
    const std::optional<host::PanelGauge> read = host::parse_gauge_entry(*c.saved, error);
    ASSERT_TRUE(read) << c.what << ": " << error;
    // Compares what the parser makes of both texts, so the saved field has to mean the same to
    // pelto0 as the plain parameters.
    EXPECT_EQ(input::parse_parameters(read->parameters.c_str()), input::parse_parameters(p.c_str()))
        << c.what << ": pelto0 reads the new choice from \"" << read->parameters << "\"";
  }
}

TEST(GaugeEntry, NoneForGreenLeavesItsBlank) {
  std::string file = "[Window00]\r\ngauge03=" + kDefault767 + "\r\n";
  ASSERT_EQ(save_parameters(file, k767, " Rx4E GBUTTON2 RBUTTON3"), EntryEdit::done);
  // Two spaces follow the last comma: one belongs to the entry and the other stands where the
  // green code would be.
  EXPECT_EQ(file, "[Window00]\r\ngauge03=talvorn\\767\\pelto0!pelto0,         50,50,10,10,  Rx4E GBUTTON2 RBUTTON3\r\n");
}

TEST(GaugeEntry, OnlyThePelto0EntryOfItsWindowCounts) {
  // The aircraft's own panel.cfg: gauge03 is another gauge, which neither Save nor Restore touches.
  std::string own = "[Window00]\r\ngauge00=LVLD_B763!EFIS, 0,0,100,100\r\ngauge03=LVLD_B763!Clock, 1,2,30,30, 50\r\n";
  const std::string before = own;
  // The window and the number gauge03 fit, but the gauge's name does not, and the name decides.
  EXPECT_EQ(save_parameters(own, k767, "Gx4A Rx4E GBUTTON2 RBUTTON3"), EntryEdit::no_entry);
  EXPECT_EQ(restore_entry(own, k767, kDefault767), EntryEdit::no_entry);
  EXPECT_EQ(own, before);

  // The crew added after the aircraft's own gauges: its entry has another number.
  std::string merged = "[Window00]\r\ngauge03=LVLD_B763!Clock, 1,2,30,30\r\ngauge17=" + kDefault767 + "\r\n";
  EXPECT_EQ(save_parameters(merged, k767, "Gx1C Rx4E GBUTTON9 RBUTTON3"), EntryEdit::done);
  EXPECT_EQ(merged, "[Window00]\r\ngauge03=LVLD_B763!Clock, 1,2,30,30\r\ngauge17=talvorn\\767\\pelto0!pelto0,         "
                    "50,50,10,10, Gx1C Rx4E GBUTTON9 RBUTTON3\r\n");

  // The A320's entry is in [Window01] and names its own gauge.
  std::string a320 = "[Window00]\r\ngauge03=" + kDefault767 + "\r\n[Window01]\r\ngauge22=talvorn\\A320F\\pelto0!pelto0, 1,1,1,1, x\r\n";
  // Restore replaces the whole entry, so the position 1,1,1,1 becomes 50,50,10,10, where a Save
  // would have kept it. The pelto0 entry in [Window00] names the 767's gauge and must stay.
  EXPECT_EQ(restore_entry(a320, kA320, "talvorn\\A320F\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3"),
            EntryEdit::done);
  EXPECT_EQ(a320, "[Window00]\r\ngauge03=" + kDefault767 +
                      "\r\n[Window01]\r\ngauge22=talvorn\\A320F\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 "
                      "RBUTTON3\r\n");
}

TEST(GaugeEntry, SaveOnTheCrewsPanelCfgChangesOnlyTheParameterBytes) {
  const std::optional<std::string> crew = testfiles::read(TALVORN_CREW_PANEL_CFG);
  ASSERT_TRUE(crew);
  const std::string old_field = "Gx4A Rx4E GBUTTON2 RBUTTON3";
  const std::string new_field = "Gx1C Rx4E GBUTTON9 RBUTTON3";
  // Finds the complete entry first, so that the replacement below starts there and cannot hit the
  // same codes earlier in the file.
  const std::size_t at = crew->find("gauge03=talvorn\\767\\pelto0!pelto0,         50,50,10,10, " + old_field);
  ASSERT_NE(at, std::string::npos);
  std::string file = *crew;
  ASSERT_EQ(save_parameters(file, k767, new_field), EntryEdit::done);
  std::string expected = *crew;
  expected.replace(crew->find(old_field, at), old_field.size(), new_field);
  EXPECT_EQ(file, expected);
  // Saving the old codes again must undo the first edit byte for byte, spacing and line ends
  // included.
  ASSERT_EQ(save_parameters(file, k767, old_field), EntryEdit::done);
  EXPECT_EQ(file, *crew) << "the defaults saved again give the shipped file";
}

}  // namespace
}  // namespace talvorn::startcenter
