/*
 * Edits one entry of a panel.cfg whose bytes the caller holds in memory. The two editing functions
 * have find_entry turn the entry's value into byte offsets and replace just that range; reading
 * and writing the disk is left to the caller. For the parameter text alone, parameter_place
 * measures where it stands in the value and with_parameters splices in the new one. A result other
 * than `done` leaves the bytes as they were.
 */
#include "startcenter/gauge_entry.h"

#include <algorithm>

namespace talvorn::startcenter {

using panelswitch::PanelLine;
using panelswitch::PanelText;

namespace {

constexpr std::string_view kBlanksAndQuotes = " \t\r\v\f\"";
using panelswitch::trim;

// The search resumes behind the inserted text, so a replacement is not itself replaced. `from`
// must not be empty, or the loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The line of the entry and the value's offsets in the file's bytes.
struct EntryBytes {
  EntryEdit found;
  std::size_t begin = 0, end = 0;
};
EntryBytes find_entry(const std::string& file, const AnswerEntrySpot& spot) {
  const PanelText panel = panelswitch::read_panel_text(file);
  if (panel.encoding != PanelText::Encoding::bytes) return {EntryEdit::utf16};
  const std::optional<panelswitch::AnswerButtonEntry> entry =
      panelswitch::find_answer_button_entry(panel, spot.window, spot.gauge);
  if (!entry) return {EntryEdit::no_entry};
  // `entry->line` counts from 1, the vector from 0.
  const PanelLine& line = panel.lines[static_cast<std::size_t>(entry->line - 1)];
  return {EntryEdit::done, panel.byte_offset(line.value_begin), panel.byte_offset(line.value_end)};
}

}  // namespace

std::string build_gauge_parameters(const ChosenCodes& codes) {
  return replace_all(codes.green_key, "0x", "Gx") + " " + replace_all(codes.red_key, "0x", "Rx") + " " +
         codes.green_button + " " + codes.red_button;
}

// "A,B" with n = 2 becomes "A,B,"; the first pass takes "A", the second "B". With n = 3 no
// separator is left and the result is empty, as it is for n = 0.
std::string nth_field(std::string_view text, char separator, int n) {
  std::string rest(text);
  if (rest.empty() || rest.back() != separator) rest += separator;
  std::string piece;
  for (int i = 0; i < n; ++i) {
    const std::size_t at = rest.find(separator);
    if (at == std::string::npos) return {};
    piece = rest.substr(0, at);
    rest.erase(0, at + 1);
  }
  return piece;
}

std::string extract_gauge_parameters(std::string_view value, int n) {
  std::string text(value);
  std::replace(text.begin(), text.end(), '"', ' ');
  std::string_view body = trim(text);
  body = trim(body.substr(0, body.find('/')));
  // trim gives a view into nth_field's temporary string, so the copy has to be made within this
  // same expression.
  return std::string(trim(nth_field(body, ',', n)));
}

// Works on views into `value`, so the places found are offsets in it. "g,0,0,10,20" has four
// commas and its height ends at 11: the place is 11 to 11 with ", " in front, which gives
// "g,0,0,10,20, Gx4A".
std::optional<ParameterPlace> parameter_place(std::string_view value) {
  const std::string_view body = value.substr(0, value.find('/'));
  std::size_t commas[5];
  std::size_t count = 0;
  for (std::size_t at = body.find(','); at != std::string_view::npos && count < 5; at = body.find(',', at + 1))
    commas[count++] = at;
  if (count < 4) return std::nullopt;
  if (count == 4) {
    // No sixth field: the parameters follow the height after a comma of their own.
    const std::string_view height = trim(body.substr(commas[3] + 1), kBlanksAndQuotes);
    // A blank height has no text to measure from, so the place is just behind the fourth comma.
    const std::size_t end = height.empty() ? commas[3] + 1 : static_cast<std::size_t>(height.data() - value.data()) + height.size();
    return ParameterPlace{end, end, ", "};
  }
  const std::size_t field_begin = commas[4] + 1;
  // Without a seventh field find returns npos and the body's end counts; with one, that field
  // stays untouched.
  const std::size_t field_end = std::min(body.find(',', field_begin), body.size());
  const std::string_view field = trim(body.substr(field_begin, field_end - field_begin), kBlanksAndQuotes);
  if (field.empty()) return ParameterPlace{field_begin, field_begin, " "};
  // The trimmed-off quotes and blanks lie outside the range, so a closing quote survives the edit.
  const auto begin = static_cast<std::size_t>(field.data() - value.data());
  return ParameterPlace{begin, begin + field.size(), ""};
}

std::optional<std::string> with_parameters(std::string_view value, std::string_view parameters) {
  const std::optional<ParameterPlace> place = parameter_place(value);
  if (!place) return std::nullopt;
  std::string edited(value);
  // When begin equals end nothing is removed and this is a plain insertion.
  edited.replace(place->begin, place->end - place->begin, place->before + std::string(parameters));
  return edited;
}

EntryEdit save_parameters(std::string& file, const AnswerEntrySpot& spot, std::string_view parameters) {
  const EntryBytes entry = find_entry(file, spot);
  if (entry.found != EntryEdit::done) return entry.found;
  const std::string_view value = std::string_view(file).substr(entry.begin, entry.end - entry.begin);
  const std::optional<std::string> edited = with_parameters(value, parameters);
  if (!edited) return EntryEdit::no_entry;
  file.replace(entry.begin, entry.end - entry.begin, *edited);
  return EntryEdit::done;
}

// Does not go through parameter_place, so an entry found with too few fields for save_parameters
// can still be put back.
EntryEdit restore_entry(std::string& file, const AnswerEntrySpot& spot, std::string_view value) {
  const EntryBytes entry = find_entry(file, spot);
  if (entry.found == EntryEdit::done) file.replace(entry.begin, entry.end - entry.begin, value);
  return entry.found;
}

}  // namespace talvorn::startcenter
