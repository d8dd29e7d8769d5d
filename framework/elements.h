// Building a gauge's element chain and mouse list as static tables, and the few things an
// element callback does to its element: show, hide, mark as tick, print its text.
#pragma once

#include <cstdarg>

#include "framework/gauge_abi.h"
#include "framework/panel.h"
#include "framework/sound.h"

namespace talvorn {

using abi::i32;
using abi::u32;

// The gauge header of this module, defined by TALVORN_GAUGE.
extern abi::GaugeHeader gauge_header;
extern const abi::u32 kNoFailures[1];

namespace detail {
constexpr abi::ElementHeader element_header(u32 kind, i32 resource, i32 x, i32 y, u32 source_token = 0) {
  return abi::ElementHeader{kind, resource, x, y, &gauge_header, nullptr, kNoFailures, abi::kImageFlags,
                            0, source_token, 0.0};
}
}  // namespace detail

// Every element names the one element that follows it in the chain, or nothing when last.
struct StaticPicture : abi::StaticPictureElement {
  constexpr StaticPicture(i32 resource, abi::ElementHeader* next)
      : abi::StaticPictureElement{detail::element_header(abi::kStaticPicture, resource, 0, 0), {next, nullptr}} {
    h.next_list = next != nullptr ? next_slot : nullptr;
  }
};

struct TextLook {
  i32 x, y, width, height;
  u32 colour;
  const char* font;
  i32 weight;
  u32 source_token = 0;
};

// The hidden element whose callback runs a module's per-update logic.
constexpr TextLook tick_look(i32 x, i32 y, i32 width = 40) {
  return TextLook{x, y, width, 10, 0xFFFFFF, "Courier New", 100};
}

struct Text : abi::TextElement {
  constexpr Text(TextLook look, abi::ElementCallback callback, abi::ElementHeader* next)
      : abi::TextElement{detail::element_header(abi::kText, -1, look.x, look.y, look.source_token),
                         look.width, look.height, look.colour, {}, look.weight, abi::kCharsetAnsi,
                         abi::kTextLayout, callback, {}, {next, nullptr}} {
    h.next_list = next != nullptr ? next_slot : nullptr;
    for (unsigned i = 0; i + 1 < sizeof font && look.font[i] != '\0'; ++i) font[i] = look.font[i];
  }
};

// A picture that the simulator moves by its x value: drawn at x + scale * value. A slider that
// names a token as its source moves with that token.
struct Slider : abi::SliderElement {
  constexpr Slider(i32 resource, i32 x, i32 y, abi::ElementCallback x_callback, abi::ElementCallback y_callback,
                   abi::ElementHeader* next, u32 source_token = 0, double scale = 1.0)
      : abi::SliderElement{detail::element_header(abi::kSlider, resource, x, y, source_token), x_callback,
                           y_callback, scale, {next, nullptr}} {
    h.next_list = next != nullptr ? next_slot : nullptr;
  }
};

struct Icon : abi::IconElement {
  constexpr Icon(i32 resource, i32 x, i32 y, i32 pictures, abi::ElementCallback callback, abi::ElementHeader* next)
      : abi::IconElement{detail::element_header(abi::kIcon, resource, x, y), pictures, abi::kIconSwitchKind,
                         callback, {next, nullptr}} {
    h.next_list = next != nullptr ? next_slot : nullptr;
  }
};

// Drawn, and bright.
inline void show(abi::ElementHeader* e) { e->state = (e->state & ~abi::kHidden) | abi::kBright; }
// Hidden, not bright.
inline void hide(abi::ElementHeader* e) { e->state = (e->state | abi::kHidden) & ~abi::kBright; }
inline void show_if(abi::ElementHeader* e, bool visible) { visible ? show(e) : hide(e); }
// Drawn, and bright only while `bright` holds (texts lit with the panel).
inline void show_lit_if(abi::ElementHeader* e, bool bright) {
  e->state = bright ? (e->state & ~abi::kHidden) | abi::kBright : e->state & ~(abi::kHidden | abi::kBright);
}
// Tick elements only ever hide themselves.
inline void hide_tick(abi::ElementHeader* e) { e->state |= abi::kHidden; }

// Prints into a text element's buffer; `e` must be a text element.
void print(abi::ElementHeader* e, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A number a text element shows, as last printed. Formatting a number is the dearest thing an
// element does on an update, and most numbers change seldom: they are printed only on a change.
struct ShownNumber {
  i32 printed;  // the element has shown a number since the module's reset
  double value;
};
void print_number(abi::ElementHeader* e, const char* format, double value, ShownNumber& shown);

// A hidden tick element prints its own source value with `format` ("%.2f" or "%.0f"). Without a
// source token that value never changes, so the element formats it once.
void print_tick_number(abi::ElementHeader* e, const char* format);

// A tick element's callback: hides itself, runs one flow of the module's update, prints its
// source value with `Format`.
inline constexpr char kWholeNumber[] = "%.0f";
inline constexpr char kTwoDecimals[] = "%.2f";
template <void (*Flow)(), const char* Format = kWholeNumber>
double GAUGE_STDCALL tick_element(abi::ElementHeader* e) {
  hide_tick(e);
  Flow();
  print_tick_number(e, Format);
  return 0;
}

// A slider callback for an overlay picture that never moves: shown and bright while `Shown`
// holds, hidden otherwise.
template <bool (*Shown)()>
double GAUGE_STDCALL overlay_shown_while(abi::ElementHeader* e) {
  show_if(e, Shown());
  return e->source_value;
}

// A mouse handler that closes the window `Window`.
template <u32 Window>
abi::i32 GAUGE_STDCALL close_on_click(const abi::MousePosition*, abi::u32) {
  close_window(Window);
  return 0;
}

// A mouse handler that opens the window `Window`.
template <u32 Window>
abi::i32 GAUGE_STDCALL open_on_click(const abi::MousePosition*, abi::u32) {
  open_window(Window);
  return 0;
}

// A mouse handler that says `Said` and does nothing else.
template <const Phrase& Said>
abi::i32 GAUGE_STDCALL say_on_click(const abi::MousePosition*, abi::u32) {
  sound::play(Said);
  return 0;
}

// Mouse rectangle lists: parent, the module's areas, end of parent, end.
constexpr abi::MouseRect mouse_parent() {
  return abi::MouseRect{abi::kMouseParent, 0, 0, 0, 0, abi::kCursorNone, 0, 0, 0, nullptr, nullptr};
}
constexpr abi::MouseRect mouse_area(i32 x, i32 y, i32 width, i32 height, abi::MouseHandler handler,
                                    u32 flags = abi::kMouseLeftSingle, i32 cursor = abi::kCursorHand) {
  return abi::MouseRect{abi::kMouseChild, x, y, width, height, cursor, 0, flags, 0, handler, nullptr};
}
constexpr abi::MouseRect mouse_end_parent() {
  return abi::MouseRect{abi::kMouseEndParent, 0, 0, 0, 0, abi::kCursorNone, 0, 0, 0, nullptr, nullptr};
}
constexpr abi::MouseRect mouse_end() {
  return abi::MouseRect{abi::kMouseEnd, 0, 0, 0, 0, abi::kCursorNone, 0, 0, 0, nullptr, nullptr};
}
// A gauge without mouse areas.
inline constexpr abi::MouseRect kNoMouseAreas[] = {mouse_parent(), mouse_end_parent(), mouse_end()};

}  // namespace talvorn
