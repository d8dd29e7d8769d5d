// A cabin dialogue page: a small window whose buttons each say what the pilot answers and often
// close the window again. A page is its table of buttons; the mouse list and the buttons'
// handlers are made from that table, so a page reads like the list of its buttons.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "crew/cabin/cabin_gauge.h"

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

// The mouse area of button I of the table.
template <u32 Window, const auto& Buttons, std::size_t I>
constexpr abi::MouseRect button_area() {
  const Box& b = Buttons[I].box;
  return mouse_area(b.x, b.y, b.width, b.height, &press_button<Window, Buttons, I>, abi::kMouseLeftSingle);
}

// The page's mouse list: its buttons in table order.
template <u32 Window, const auto& Buttons>
constexpr auto page_mouse_list() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<abi::MouseRect, sizeof...(I) + 3>{mouse_parent(), button_area<Window, Buttons, I>()...,
                                                         mouse_end_parent(), mouse_end()};
  }(std::make_index_sequence<std::size(Buttons)>{});
}

}  // namespace talvorn::cabin
