// The answer-button entry of an aircraft's panel.cfg and the parameter string in it that tells
// pelto0 which keys and joystick buttons answer green and red ("Gx4A Rx4E GBUTTON2 RBUTTON3").
// Only the entry whose gauge is pelto0 counts; its parameter string is the sixth field of the
// entry's value, after the gauge name, x, y, width and height.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paneltools/panel_text.h"

namespace talvorn::startcenter {

// The key and button codes chosen on a tab: "0x4A" (empty for no key), "GBUTTON2".
struct ChosenCodes {
  std::string green_key, red_key, green_button, red_button;
};

// "Gx4A Rx4E GBUTTON2 RBUTTON3": one blank between the four parts, an empty part keeping its blank.
std::string build_gauge_parameters(const ChosenCodes& codes);

// The `n`th piece of `text` cut at `separator` (from 1), a missing last separator added; empty
// when the text has fewer pieces.
std::string nth_field(std::string_view text, char separator, int n);
// The parameter field of an entry value: quotes read as blanks, anything from the first "/" on
// (a comment) left out, field `n` trimmed.
std::string extract_gauge_parameters(std::string_view value, int n = 6);

// Where the pilot's choice goes in an entry's value.
struct ParameterPlace {
  std::size_t begin = 0, end = 0;  // the bytes of the parameter text now in the value
  std::string before;              // written in front of the new text (", " or " "), or ""
};
// Nothing when the value has fewer than five fields (it is no answer-button entry).
std::optional<ParameterPlace> parameter_place(std::string_view value);
// The value with its parameter text replaced by `parameters`.
std::optional<std::string> with_parameters(std::string_view value, std::string_view parameters);

// The answer-button entry of one aircraft: its window and its pelto0 gauge.
struct AnswerEntrySpot {
  std::optional<int> window;  // 1: [Window01]; nothing: whichever window holds it
  std::string_view gauge;     // "talvorn\767\pelto0!pelto0"
};

// `utf16`: the file is UTF-16 text, which the entry's edit does not write.
enum class EntryEdit { done, no_entry, utf16 };
// Writes `parameters` into the entry's parameter field; every other byte of `file` stays.
EntryEdit save_parameters(std::string& file, const AnswerEntrySpot& spot, std::string_view parameters);
// Puts `value` in place of the entry's whole value; every other byte of `file` stays.
EntryEdit restore_entry(std::string& file, const AnswerEntrySpot& spot, std::string_view value);

}  // namespace talvorn::startcenter
