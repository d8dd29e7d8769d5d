// libFuzzer target: the answer-button entry edits on any panel.cfg bytes. When Save finds the
// entry, every byte before and after its value stays and pelto0 reads the new parameter field;
// Restore puts the whole default value in the same place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "paneltools/panel_text.h"
#include "startcenter/gauge_entry.h"

namespace {

namespace sc = talvorn::startcenter;
namespace ps = talvorn::panelswitch;

void check(bool holds) {
  if (!holds) std::abort();
}

constexpr sc::AnswerEntrySpot kSpot{0, "talvorn\\767\\pelto0!pelto0"};
constexpr std::string_view kParameters = "Gx1C Rx4E GBUTTON9 RBUTTON3";
constexpr std::string_view kDefault = "talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3";

// The value's offsets in the file, when the entry is there.
std::optional<std::pair<std::size_t, std::size_t>> value_of(const std::string& file) {
  const ps::PanelText panel = ps::read_panel_text(file);
  const std::optional<ps::AnswerButtonEntry> entry = ps::find_answer_button_entry(panel, kSpot.window, kSpot.gauge);
  if (!entry || panel.encoding != ps::PanelText::Encoding::bytes) return std::nullopt;
  const ps::PanelLine& line = panel.lines[static_cast<std::size_t>(entry->line - 1)];
  return std::pair{panel.byte_offset(line.value_begin), panel.byte_offset(line.value_end)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  sc::extract_gauge_parameters(file);
  const auto before = value_of(file);

  std::string saved = file;
  if (sc::save_parameters(saved, kSpot, kParameters) == sc::EntryEdit::done) {
    check(before.has_value());
    const auto [begin, end] = *before;
    const std::size_t tail = file.size() - end;
    check(saved.compare(0, begin, file, 0, begin) == 0);
    check(saved.size() >= begin + tail && saved.compare(saved.size() - tail, tail, file, end, tail) == 0);
    const auto after = value_of(saved);
    check(after && after->first == begin);
    check(sc::extract_gauge_parameters(std::string_view(saved).substr(begin, after->second - begin)) == kParameters);
  } else {
    check(saved == file);
  }

  std::string restored = file;
  if (sc::restore_entry(restored, kSpot, kDefault) == sc::EntryEdit::done) {
    const auto [begin, end] = *before;
    check(restored == file.substr(0, begin) + std::string(kDefault) + file.substr(end));
  } else {
    check(!before && restored == file);
  }
  return 0;
}
