// The crew joining an aircraft's own panel.cfg: the aircraft's bytes kept, the crew's windows,
// titles and main-panel gauges added under new numbers, and the answer-button entry found in the
// result.
#include "paneltools/panel_merge.h"

#include <gtest/gtest.h>

#include "files.h"
#include "panel_fixtures.h"
#include "paneltools/panel_text.h"

namespace {

namespace ps = talvorn::panelswitch;
using talvorn::testfiles::crlf;
using talvorn::testfiles::kAirliner;
using talvorn::testfiles::kAirlinerWithCrew;
using talvorn::testfiles::kCrew;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// What the crew file kCrew adds, with LF line endings, its windows numbered from `first`.
std::string crew_titles(int first) {
  // kCrew has two windows besides its Window00, so two titles are added, numbered `first` and
  // `first` + 1. The title for Window00 is left out here; the cases where the aircraft has no
  // [Window00] put it in themselves.
  return "Window" + two(first) + "=Talvorn Ground Operations\nWindow" + two(first + 1) +
         "=Talvorn Engineer Dialog\n";
}
std::string crew_gauges(int first) {
  // Positions as in the crew's file: the aircraft files in the small cases give no size_mm in
  // [Window00], so there is nothing to scale to. With the airliner's 1024 against 1600 the factor
  // is 0.64, and 796 becomes 509, 387 becomes 247, with the fraction dropped.
  return "gauge" + two(first) + "=talvorn\\767\\mivra1!mivra1,            0,0,796,387\ngauge" + two(first + 1) +
         "=talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3\n";
}
std::string crew_windows(int first) {
  // The section number alone changes. The idents 9000 and 9100 and the gauge00 inside stay, since
  // gauges are numbered within their own window.
  return "\n[Window" + two(first) +
         "]\nsize_mm=194,335\nposition=4\nvisible=0\nident=9000\ngauge00=talvorn\\767\\mivra13!mivra13, 0,0,194,335\n"
         "\n[Window" + two(first + 1) +
         "]\nsize_mm=220,100\nvisible=0\nident=9100\ngauge00=talvorn\\767\\mivra14!mivra14, 0,0,220,100\n";
}
const std::string kCrewMain =
    "[Window00]\nsize_mm=1600,1200\nposition=7\nvisible=1\nident=MAIN_PANEL\n" + crew_gauges(0);

// A copy of one reported problem that can be compared and printed, so that a list of them can go
// straight into EXPECT_EQ and a failure shows file, line and text.
struct Problem {
  ps::MergeProblem::File file;
  int line;
  std::string text;
  bool operator==(const Problem&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Problem& p) {
  return out << (p.file == ps::MergeProblem::File::aircraft ? "aircraft" : "crew") << " line " << p.line << ": "
             << p.text;
}
std::vector<Problem> problems_of(const ps::PanelMerge& merged) {
  std::vector<Problem> out;
  for (const auto& p : merged.problems) out.push_back({p.file, p.line, p.text});
  return out;
}

TEST(PanelMerge, TheAirlinersOwnFileGetsTheCrewsWindowsTitlesAndGauges) {
  const ps::PanelMerge merged = ps::merge_crew_panel(kAirliner, kCrew);
  EXPECT_EQ(merged.file, kAirlinerWithCrew);
  // front() is reached only on failure: the macro evaluates the message when the check fails, and
  // then the list has at least one problem.
  EXPECT_TRUE(merged.problems.empty()) << merged.problems.front().text;
}

// New numbers follow the highest one in use and leave gaps unfilled, apart from a missing
// [Window00]: gauge07 is followed by gauge08, and a [Window09] section with a Window12 title leads
// to Window13. Added lines take the aircraft file's line endings, here LF although kCrew has CRLF;
// an empty file has none to copy and gets CRLF.
TEST(PanelMerge, SmallAircraftFilesOfEveryShape) {
  constexpr auto aircraft = ps::MergeProblem::File::aircraft;
  struct Case {
    const char* name;
    std::string own;
    std::string expected;
    std::vector<Problem> problems;
  } cases[] = {
      {"no [Window00]: the crew's main panel becomes it, with its title",
       "[Window Titles]\nWindow01=Overhead\n\n[Window01]\nident=OVERHEAD_PANEL\ngauge00=TA!Overhead, 0,0,10,10\n",
       "[Window Titles]\nWindow01=Overhead\nWindow00=Main Panel\n" + crew_titles(2) +
           "\n[Window01]\nident=OVERHEAD_PANEL\ngauge00=TA!Overhead, 0,0,10,10\n\n" + kCrewMain + crew_windows(2),
       {}},
      {"gaps in the numbers, the highest in the titles, no line ending at the end",
       "[Window00]\nident=MAIN_PANEL\ngauge00=TA!A, 0,0,1,1\ngauge07=TA!B, 0,0,1,1\n// spare\n\n"
       "[Window09]\nident=20\n\n[Window Titles]\nWindow12=Spare",
       "[Window00]\nident=MAIN_PANEL\ngauge00=TA!A, 0,0,1,1\ngauge07=TA!B, 0,0,1,1\n" + crew_gauges(8) +
           "// spare\n\n[Window09]\nident=20\n\n[Window Titles]\nWindow12=Spare\n" + crew_titles(13) +
           crew_windows(13),
       {}},
      {"lower-case sections and keys",
       "[window titles]\nwindow00=main\nwindow03=radios\n[window00]\nident=main_panel\nGAUGE00=TA!A, 0,0,1,1\n"
       "[window03]\nident=40\n",
       "[window titles]\nwindow00=main\nwindow03=radios\n" + crew_titles(4) +
           "[window00]\nident=main_panel\nGAUGE00=TA!A, 0,0,1,1\n" + crew_gauges(1) + "[window03]\nident=40\n" +
           crew_windows(4),
       {}},
      {"virtual cockpit only: titles and main panel of the crew's own",
       "[VCockpit01]\nsize_mm=1024,1024\ngauge00=TA!A, 0,0,1,1\n",
       "[VCockpit01]\nsize_mm=1024,1024\ngauge00=TA!A, 0,0,1,1\n\n[Window Titles]\nWindow00=Main Panel\n" +
           crew_titles(1) + "\n" + kCrewMain + crew_windows(1),
       {}},
      {"an ident the crew uses too is named; the crew still goes in",
       "[Window00]\nident=MAIN_PANEL\n[Window01]\nident=09000\n",
       "[Window00]\nident=MAIN_PANEL\n" + crew_gauges(0) + "[Window01]\nident=09000\n\n[Window Titles]\n" +
           crew_titles(2) + crew_windows(2),
       {{aircraft, 4, "[Window01] ident=09000 is also the ident of the crew's window added as [Window02]"}}},
      {"lines that cannot be read and bytes of other encodings stay as they are",
       "\xEF\xBB\xBF// \xC3\x9C" "berzieh \xDC\n[Window00]\nident=MAIN_PANEL\nthis line is no entry\n"
       "gauge00=TA!A, 0,0,1,1\n[Window01\n",
       "\xEF\xBB\xBF// \xC3\x9C" "berzieh \xDC\n[Window00]\nident=MAIN_PANEL\nthis line is no entry\n"
       "gauge00=TA!A, 0,0,1,1\n" + crew_gauges(1) + "[Window01\n\n[Window Titles]\n" + crew_titles(1) + crew_windows(1),
       {{aircraft, 4, "\"this line is no entry\" is not a [section], an entry or a comment"},
        {aircraft, 6, "\"[Window01\" is not a [section], an entry or a comment"}}},
      {"an empty file: the crew alone, with CRLF", "",
       crlf("[Window Titles]\nWindow00=Main Panel\n" + crew_titles(1) + "\n" + kCrewMain + crew_windows(1)),
       {}},
  };
  for (const Case& c : cases) {
    const ps::PanelMerge merged = ps::merge_crew_panel(c.own, kCrew);
    EXPECT_EQ(merged.file, c.expected) << c.name;
    EXPECT_EQ(problems_of(merged), c.problems) << c.name;
  }
}

// A UTF-16 file (with its byte order mark) gets the crew in UTF-16 of the same byte order.
std::string utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) {
    // Right for ASCII only: a zero byte goes after the letter for little-endian and before it for
    // big-endian, so A is 41 00 or 00 41.
    out += little ? c : '\0';
    out += little ? '\0' : c;
  }
  return out;
}

TEST(PanelMerge, UnicodeFilesGetTheCrewInTheirOwnEncoding) {
  const std::string own = "[Window00]\r\nident=MAIN_PANEL\r\ngauge00=TA!A, 0,0,1,1\r\n";
  // The 8-bit merge serves as the reference: merging the UTF-16 file must give the same text,
  // widened afterwards. The assertion below makes sure that the crew was really added, as
  // otherwise two unchanged files would match.
  const std::string expected = ps::merge_crew_panel(own, kCrew).file;
  ASSERT_NE(expected, own);
  for (bool little : {true, false}) {
    EXPECT_EQ(ps::merge_crew_panel(utf16(own, little), kCrew).file, utf16(expected, little)) << little;
  }
  // A title outside ASCII keeps its bytes.
  const std::string titled =
      utf16("[Window Titles]\r\nWindow01=", true) + std::string("\xDC\0", 2) + utf16("berkopf\r\n", true).substr(2);
  // In `titled` the two bytes of the letter are given with their length, because the zero byte
  // would end a plain literal, and substr(2) drops the second byte order mark.
  const ps::PanelMerge merged = ps::merge_crew_panel(titled, kCrew);
  EXPECT_EQ(merged.file.substr(0, titled.size()), titled);
  EXPECT_TRUE(merged.problems.empty());
}

// The crew's text is UTF-8: in a UTF-16 file a letter, a character beyond the 16-bit range (two
// code units) and a byte that is no UTF-8 (the replacement character) are written as such.
TEST(PanelMerge, TheCrewsUtf8TextIsWrittenAsUtf16) {
  const std::string own = utf16("[Window00]\r\n", true);
  const std::string crew = "[Window Titles]\r\nWindow01=\xC3\x9C \xF0\x9F\x9B\xA9 \xFF\r\n[Window01]\r\nident=9000\r\n";
  // The letter is U+00DC, bytes DC 00. The next character, U+1F6E9, becomes a pair: less 10000 it
  // is F6E9, whose upper ten bits 3D and lower ten 2E9 give D83D and DEE9. The lone FF becomes
  // FFFD. With the two spaces that is 12 bytes, a length passed because of the zeros among them.
  const std::string expected = own + utf16("\r\n[Window Titles]\r\nWindow01=", true).substr(2) +
                               std::string("\xDC\0 \0\x3D\xD8\xE9\xDE \0\xFD\xFF", 12) +
                               utf16("\r\n\r\n[Window01]\r\nident=9000\r\n", true).substr(2);
  EXPECT_EQ(ps::merge_crew_panel(own, crew).file, expected);
}

TEST(PanelMerge, TheCrewsOwnFileReportsItsUnreadableLinesAndIsAddedAsFarAsItCanBeRead) {
  const ps::PanelMerge merged =
      ps::merge_crew_panel("[Window00]\nvisible=1\n", "[Window00]\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,1,1\nnonsense\n");
  // The crew file has no titles and no window beyond 00, so neither is added. The main panel had
  // no gauge, so numbering starts at gauge00. The unreadable line is reported with its line in the
  // crew's file and left out.
  EXPECT_EQ(merged.file, "[Window00]\nvisible=1\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,1,1\n");
  EXPECT_EQ(problems_of(merged),
            (std::vector<Problem>{
                {ps::MergeProblem::File::crew, 3, "\"nonsense\" is not a [section], an entry or a comment"}}));
}

TEST(PanelMerge, TheCrewsShippedFileJoinsTheAirlinerWithEveryWindowRenumbered) {
  const std::string crew = talvorn::testfiles::read(TALVORN_CREW_PANEL_CFG).value_or("");
  ASSERT_FALSE(crew.empty());
  const ps::PanelMerge merged = ps::merge_crew_panel(kAirliner, crew);
  EXPECT_TRUE(merged.problems.empty()) << merged.problems.front().text;
  EXPECT_EQ(merged.file.substr(merged.file.size() - 2), "\r\n");
  const ps::PanelText text = ps::read_panel_text(merged.file);
  int crew_windows = 0;
  // The airliner's highest window is 05, so a number above 5 is the crew's; the n-th must be 5 +
  // n, 06 then 07 and so on. Sections such as [Views] have no window number and are skipped.
  for (const ps::PanelSection& section : text.sections)
    if (section.window && *section.window > 5) {
      ++crew_windows;
      EXPECT_EQ(*section.window, 5 + crew_windows) << section.name;
    }
  // [Window00] is not counted, since its gauges join the aircraft's main panel instead of making a
  // new window.
  int shipped_windows = 0;
  for (const ps::PanelSection& section : ps::read_panel_text(crew).sections)
    shipped_windows += section.window && *section.window > 0;
  EXPECT_EQ(crew_windows, shipped_windows);
  const auto entry = ps::find_answer_button_entry(text);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->key, "gauge07");
  EXPECT_EQ(entry->value, "talvorn\\767\\pelto0!pelto0,         32,32,6,6, Gx4A Rx4E GBUTTON2 RBUTTON3");
}

TEST(AnswerButtonEntry, IsTheInputGaugesFirstEntryWhateverItsWindowAndNumber) {
  // `expected` is empty where nothing must be found. Section and key come back in the spelling of
  // the file, such as Gauge11, and the value keeps its quotes and the comment behind it; the line
  // counts from 1.
  struct Case {
    const char* name;
    std::string file;
    std::optional<ps::AnswerButtonEntry> expected;
  } cases[] = {
      {"the crew's own file", kCrew,
       ps::AnswerButtonEntry{"Window00", "gauge01",
                             "talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3", 14}},
      {"an aircraft's file with the crew", kAirlinerWithCrew,
       ps::AnswerButtonEntry{"Window00", "gauge05",
                             "talvorn\\767\\pelto0!pelto0,         32,32,6,6, Gx4A Rx4E GBUTTON2 RBUTTON3", 26}},
      {"any case, in quotes, after another gauge",
       "[window00]\nGauge02=TA!A,0,0,1,1\nGauge11 = \"Talvorn\\767\\PELTO0!pelto0, 1,2,3,4, Gx1C\" // keys\n",
       ps::AnswerButtonEntry{"window00", "Gauge11", "\"Talvorn\\767\\PELTO0!pelto0, 1,2,3,4, Gx1C\" // keys", 3}},
      {"in another window", "[Window00]\nident=MAIN_PANEL\n[Window01]\ngauge00=talvorn\\767\\pelto0!pelto0, 0,0\n",
       ps::AnswerButtonEntry{"Window01", "gauge00", "talvorn\\767\\pelto0!pelto0, 0,0", 4}},
      {"in a virtual cockpit only", "[VCockpit01]\ngauge00=talvorn\\767\\pelto0!pelto0, 0,0\n", std::nullopt},
      {"another gauge of the same file", "[Window00]\ngauge00=talvorn\\767\\pelto0!pelto1, 0,0\n", std::nullopt},
      {"not a gauge entry", "[Window00]\nident=talvorn\\767\\pelto0!pelto0, 0,0\n", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto found = ps::find_answer_button_entry(c.file);
    // An assertion rather than an expectation: the fields below are read from both results, so
    // neither may be empty while the other is not.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (!found) continue;
    EXPECT_EQ(found->section, c.expected->section) << c.name;
    EXPECT_EQ(found->key, c.expected->key) << c.name;
    EXPECT_EQ(found->value, c.expected->value) << c.name;
    EXPECT_EQ(found->line, c.expected->line) << c.name;
  }
}

}  // namespace
