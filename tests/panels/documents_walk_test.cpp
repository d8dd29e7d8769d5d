// A turnaround with the whole ground crew and its papers: the crew menu's SETUP opens the ground
// operations panel, START, and the departure clock run down with FAST FWD whenever the crew is
// quiet, the before-start briefing answered with green. Each paper comes up at its moment with
// the flight's figures, and the captain hands it straight back.
#include <map>

#include "tests/ground/ground_fixture.h"

namespace talvorn::host {
namespace {

namespace field = record;

// Each paper the crew brings: its window, a blank with the flight's figure on it, where the
// captain clicks to hand it back, and what is said then.
struct Paper {
  const char* gauge;
  int window;
  std::pair<int, int> blank;
  const char* figure;
  std::pair<int, int> hand_back;
  const char* thanks;  // null: nothing
  int opens_below;     // minutes on the departure clock
};

const Paper kPapers[] = {
    {"mivra15", 9200, {212, 170}, "52000", {283, 57}, nullptr, 21},
    {"mivra16", 9300, {171, 379}, "152", {335, 37}, "misc\\pcsthanks", 16},
    {"mivra18", 9500, {270, 390}, "12533", {182, 81}, "misc\\thanksfuel", 11},
    {"mivra19", 9600, {45, 38}, "TV2615", {414, 40}, "dist\\thanks", 5},
};

class PapersWalk : public Ground {
 protected:
  std::vector<const char*> gauges() const override {
    return {"mivra1",  "mivra13", "mivra12", "mivra25", "mivra11", "mivra53",
            "mivra18", "mivra28", "mivra19", "mivra16", "mivra15", "mivra27"};
  }
  std::string written(const char* gauge, std::pair<int, int> at) {
    for (const ElementView& v : host.elements(gauge))
      if (v.kind == abi::kText && v.x == at.first && v.y == at.second && !v.hidden) return v.text;
    return "(nothing)";
  }
};

TEST_F(PapersWalk, EachPaperComesAtItsMomentWithTheFlightsFiguresAndGoesBackWithThanks) {
  host.set_token(791, 52000);
  host.set_token(323, 1.0);
  host.set_token(76, 29.92);
  host.set_token(335, 0);
  auto& a = host.aircraft();
  a.set_chars(field::flight_number.offset, field::flight_number.size, "TV2615");
  a.set(field::zero_fuel_weight, 95000);
  a.set(field::v1, 152);
  a.set(field::vr, 158);
  a.set(field::v2, 163);
  a.set(field::vref, 140);
  host.set_window_open(kPanelWindow, false);
  ASSERT_TRUE(host.click("mivra12", 47, 52));  // SETUP
  ASSERT_TRUE(host.window_open(kPanelWindow));
  ASSERT_TRUE(press(kStart));

  std::map<int, int> opened_at;  // window: minutes on the clock
  std::map<int, std::string> figures;
  std::map<int, std::vector<std::string>> said_at_hand_back;
  for (int guard = 0; guard < 40000 && deptime() > 2; ++guard) {
    host.tick();
    for (const Paper& p : kPapers) {
      if (opened_at.count(p.window) != 0 || !host.window_open(p.window)) continue;
      opened_at[p.window] = deptime();
      figures[p.window] = written(p.gauge, p.blank);
      const std::size_t from = mark();
      EXPECT_TRUE(host.click(p.gauge, p.hand_back.first, p.hand_back.second)) << p.gauge;
      host.tick();
      said_at_hand_back[p.window] = said_since(from);
    }
    if (host.sound().heard(host.now())) continue;
    if (var("mode") == 5) {
      green();
    } else if (guard % 40 == 0) {
      press(kFastForward);
    }
  }
  for (const Paper& p : kPapers) {
    SCOPED_TRACE(p.gauge);
    ASSERT_EQ(opened_at.count(p.window), 1u) << "window " << p.window << " never opened";
    EXPECT_LT(opened_at[p.window], p.opens_below);
    EXPECT_GE(opened_at[p.window], p.opens_below - 2) << "it comes when the clock passes its minute";
    EXPECT_EQ(figures[p.window], p.figure);
    EXPECT_FALSE(host.window_open(p.window)) << "handed back";
    std::vector<std::string> thanks;
    for (const std::string& s : said_at_hand_back[p.window])
      if (s == "misc\\pcsthanks" || s == "misc\\thanksfuel" || s == "dist\\thanks") thanks.push_back(s);
    EXPECT_EQ(thanks, p.thanks ? std::vector<std::string>{p.thanks} : std::vector<std::string>{});
  }
  EXPECT_FALSE(host.window_open(16000));
  EXPECT_FALSE(host.window_open(15000)) << "only the pilot opens the other papers";
}

}  // namespace
}  // namespace talvorn::host
