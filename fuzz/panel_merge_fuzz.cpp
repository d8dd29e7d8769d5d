// libFuzzer target: the panel.cfg reader and the merge of the crew into an aircraft's file, any
// bytes at all, read as the aircraft's file and as the crew's file. Whatever the bytes, the
// reader's lines cover the file exactly, the merge keeps every byte of the aircraft's file in
// order and only adds to it, and the answer-button entry is found in the result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "paneltools/panel_merge.h"
#include "paneltools/panel_text.h"

namespace {

namespace ps = talvorn::panelswitch;

void check(bool holds) {
  if (!holds) std::abort();
}

constexpr std::string_view kAircraft =
    "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Overhead\r\n\r\n"
    "[Window00]\r\nident=MAIN_PANEL\r\ngauge00=TA!Attitude, 0,0,200,200\r\n\r\n"
    "[Window01]\r\nident=OVERHEAD_PANEL\r\ngauge00=TA!Overhead, 0,0,1024,600\r\n\r\n"
    "[VCockpit01]\r\nsize_mm=1024,1024\r\ngauge00=TA!Attitude, 0,0,256,256\r\n";

constexpr std::string_view kCrew =
    "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Talvorn Ground Operations\r\n\r\n"
    "[Window00]\r\nident=MAIN_PANEL\r\nvisible=1\r\n"
    "gauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\r\n"
    "gauge01=talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3\r\n\r\n"
    "[Window01]\r\nident=9000\r\ngauge00=talvorn\\767\\mivra13!mivra13, 0,0,194,335\r\n";

// The lines follow one another without gap or overlap from the start of the text to its end.
void check_lines(const ps::PanelText& panel) {
  std::size_t at = 0;
  for (const ps::PanelLine& line : panel.lines) {
    check(line.begin == at && line.begin <= line.end && line.end <= line.next && line.next > line.begin);
    if (line.kind == ps::PanelLine::Kind::section || line.kind == ps::PanelLine::Kind::entry)
      check(line.begin <= line.name_begin && line.name_begin <= line.name_end && line.name_end <= line.end);
    if (line.kind == ps::PanelLine::Kind::entry)
      check(line.name_end < line.value_begin && line.value_begin <= line.value_end && line.value_end <= line.end);
    at = line.next;
  }
  check(at == panel.text.size());
  for (const ps::PanelSection& section : panel.sections)
    check(section.header <= section.last_entry && section.last_entry < panel.lines.size());
}

// Every byte of `original` is in `merged`, in order.
bool kept_in_order(std::string_view original, std::string_view merged) {
  std::size_t at = 0;
  for (char c : merged)
    if (at < original.size() && original[at] == c) ++at;
  return at == original.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ps::PanelText panel = ps::read_panel_text(input);
  check_lines(panel);
  check(panel.line_ending == "\r\n" || panel.line_ending == "\n");
  ps::find_answer_button_entry(panel);

  // The input as the aircraft's own file.
  const ps::PanelMerge merged = ps::merge_crew_panel(input, kCrew);
  check(merged.file.size() > input.size());
  check(merged.file.compare(0, panel.preamble, input.substr(0, panel.preamble)) == 0);
  check(kept_in_order(input, merged.file));
  check(ps::find_answer_button_entry(merged.file).has_value());
  for (const ps::MergeProblem& problem : merged.problems)
    check(problem.line >= 1 && static_cast<std::size_t>(problem.line) <= panel.lines.size());

  // The input as the crew's file.
  const ps::PanelMerge joined = ps::merge_crew_panel(kAircraft, input);
  check(kept_in_order(kAircraft, joined.file));
  return 0;
}
