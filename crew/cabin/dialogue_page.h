// A cabin dialogue page: a small window whose buttons each say what the pilot answers and often
// close the window again. A page is its table of buttons; the mouse list and the buttons'
// handlers are made from that table, so a page reads like the list of its buttons.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "framework/module.h"

namespace talvorn::cabin {

struct Box {
  i32 x, y, width, height;
};

enum class After { kStaysOpen, kCloses };
inline constexpr After kStaysOpen = After::kStaysOpen, kCloses = After::kCloses;
struct Silent {};  // a button that says nothing
inline constexpr Silent kSilent{};

struct PageButton {
  Box box;
  std::optional<Phrase> phrase;
  After after;
  void (*also)();  // what else the button does, after its phrase

  consteval PageButton(Box b, Phrase p, After a, void (*also_do)() = nullptr)
      : box(b), phrase(p), after(a), also(also_do) {}
  consteval PageButton(Box b, Silent, After a, void (*also_do)() = nullptr)
      : box(b), phrase(std::nullopt), after(a), also(also_do) {}
};

// Every button of a page is a left single click.
template <u32 Window, const auto& Buttons, std::size_t I>
i32 GAUGE_STDCALL press_button(const abi::MousePosition*, u32) {
  const PageButton& b = Buttons[I];
  if (b.phrase) sound::play(*b.phrase);
  if (b.also != nullptr) b.also();
  if (b.after == kCloses) close_window(Window);
  return 0;
}

// The page's mouse list: its buttons in table order.
template <u32 Window, const auto& Buttons>
constexpr auto page_mouse_list() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<abi::MouseRect, sizeof...(I) + 3>{
        mouse_parent(),
        mouse_area(Buttons[I].box.x, Buttons[I].box.y, Buttons[I].box.width, Buttons[I].box.height,
                   &press_button<Window, Buttons, I>, abi::kMouseLeftSingle)...,
        mouse_end_parent(), mouse_end()};
  }(std::make_index_sequence<std::size(Buttons)>{});
}

// The face lit for night, over the day face: shown while the cabin lighting `Lit` is 1.
template <SharedVariable& Lit>
double GAUGE_STDCALL lit_face(abi::ElementHeader* e) {
  show_if(e, Lit.get() == 1);
  return e->source_value;
}
// A cabin gauge's services: no variables of its own and no aircraft session.
constexpr GaugeModule cabin_module(std::span<SharedVariable* const> connected, std::span<Token* const> tokens = {},
                                   void (*first_draw_reset)() = nullptr, void (*pre_update)() = nullptr) {
  return GaugeModule{.owned = {},
                     .connected = connected,
                     .tokens = tokens,
                     .aircraft = nullptr,
                     .session_at_post_install = false,
                     .post_install = nullptr,
                     .pre_update = pre_update,
                     .first_draw_reset = first_draw_reset};
}

inline double GAUGE_STDCALL slider_stays(abi::ElementHeader* e) { return e->source_value; }

}  // namespace talvorn::cabin
