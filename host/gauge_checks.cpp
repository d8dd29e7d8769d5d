/*
 * Compares what a gauge module declares about itself with what the simulator expects, and returns
 * one line of text per difference. declaration_faults() walks from the linkage to the gauge
 * header, from there along the element chain, and last through the mouse list. The gauge's name
 * selects the variations: one gauge must meet the input rules, another may use the arrow cursor.
 * Faults gather in one list and checking goes on after most of them; a part is left early only
 * where the next read would depend on what just failed.
 */
#include "host/gauge_checks.h"

#include <cstdio>

namespace talvorn::host {
namespace {

// The answer-button gauge is built for the simulator's newer interface; every other gauge is a
// crew gauge of the older one.
constexpr const char* kInputGauge = "pelto0";
// The one crew gauge with an area of the arrow cursor (its scale).
constexpr const char* kArrowCursorGauge = "mivra53";
constexpr abi::i32 kCursorArrow = 2;

// Longest element chain and mouse list the check walks before it calls the list unended.
constexpr int kLongestChain = 64;
// Counts the parent entry too: with children at 1 to 126, the parent's end at 127 is still
// accepted.
constexpr int kLongestMouseList = 128;

// Mouse flags the simulator's crew windows use.
constexpr abi::u32 kMouseFlags[] = {0x20000000, 0xA0000000, 0xA0200000, 0x20020000, 0x20800000};

std::string hex(std::uint64_t value) {
  // Holds the longest result, 0x with 16 digits and the terminator, which takes 19 characters.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// Collects the faults of one gauge; each check adds to the list and returns, so a single run can
// report several.
class Checker {
 public:
  Checker(const std::string& gauge, std::vector<std::string>& faults) : gauge_(gauge), faults_(faults) {}

  void fault(const std::string& what) { faults_.push_back(gauge_ + ": " + what); }
  // `what` holds `value`; the simulator expects `wanted`.
  void expect(const std::string& what, std::uint64_t value, std::uint64_t wanted) {
    if (value != wanted) fault(what + " is " + hex(value) + ", not " + hex(wanted));
  }
  // Prints in decimal for fields where -1 is a normal value: through expect() it would widen to 64
  // bits and read 0xFFFFFFFFFFFFFFFF.
  void expect_signed(const std::string& what, abi::i32 value, abi::i32 wanted) {
    if (value != wanted) fault(what + " is " + std::to_string(value) + ", not " + std::to_string(wanted));
  }
  void expect_set(const std::string& what, const void* p) {
    if (p == nullptr) fault(what + " is null");
  }
  void expect_null(const std::string& what, const void* p) {
    if (p != nullptr) fault(what + " is set; the simulator's own routine applies only when it is null");
  }

  void linkage(const abi::ModuleLinkage& l, bool input_gauge) {
    expect("Linkage module id", l.module_id, abi::kModuleId);
    expect("Linkage module version", l.version, input_gauge ? abi::kInputModuleVersion : abi::kCrewModuleVersion);
    expect("Linkage module flags", l.flags, 0);
    expect("Linkage module priority", l.priority, 0);
    expect_set("Linkage gauge list's first entry", l.gauges[0]);
    // The second entry is read only after a first that is not null, because an empty list may end
    // right there.
    if (l.gauges[0] != nullptr && l.gauges[1] != nullptr) fault("Linkage gauge list holds more than one gauge");
  }

  void header(const abi::GaugeHeader& h, bool input_gauge) {
    expect("gauge header version", h.version, abi::kHeaderVersion);
    expect("gauge header size", h.size_x, 100);
    expect("gauge header second size", h.size_y, 0);
    expect_set("gauge header callback", reinterpret_cast<const void*>(h.callback));
    expect_set("gauge header mouse rectangle list", h.mouse_list);
    expect("gauge header user data", h.user_data, 0);
    expect("gauge header flags", h.flags, 0);
    // Function pointers of different types are brought to one pointer type so that a single loop
    // can test them all for null.
    const std::pair<const char*, const void*> routines[] = {
        {"query", reinterpret_cast<const void*>(h.query)},   {"install", reinterpret_cast<const void*>(h.install)},
        {"initialise", reinterpret_cast<const void*>(h.initialize)},
        {"update", reinterpret_cast<const void*>(h.update)}, {"generate", reinterpret_cast<const void*>(h.generate)},
        {"draw", reinterpret_cast<const void*>(h.draw)},     {"kill", reinterpret_cast<const void*>(h.kill)},
    };
    // The input gauge hands its element to the simulator's routines; crew gauges leave them null.
    for (const auto& [name, routine] : routines) {
      const std::string what = std::string("gauge header ") + name + " routine";
      input_gauge ? expect_set(what, routine) : expect_null(what, routine);
    }
    // Without a root element there is no chain to follow, so the element checks are left out.
    if (h.element_list == nullptr || h.element_list[0] == nullptr) {
      fault("gauge header element list holds no root element");
      return;
    }
    elements(h.element_list[0], &h);
  }

  void elements(const abi::ElementHeader* first, const abi::GaugeHeader* h) {
    expect("first element kind", first->kind, abi::kStaticPicture);
    if (first->x != 0 || first->y != 0)
      fault("first element stands at (" + std::to_string(first->x) + "," + std::to_string(first->y) + "), not (0,0)");
    // The sign is tested as well, since 0 and negative multiples also leave no remainder: 0x300
    // passes, while 0x310, 0 and -0x100 are faults.
    if (first->resource <= 0 || first->resource % 0x100 != 0)
      fault("background picture resource " + hex(static_cast<abi::u32>(first->resource)) +
            " is not a multiple of 0x100");
    int n = 0;
    // Follows the first entry of each next-element list; a missing list or a null first entry ends
    // the chain.
    for (const abi::ElementHeader* e = first; e != nullptr; e = e->next_list ? e->next_list[0] : nullptr, ++n) {
      // A chain of exactly 64 elements passes. A 65th is reported and stops the walk, which also
      // ends a chain that loops back on itself.
      if (n == kLongestChain) {
        fault("element chain does not end within " + std::to_string(kLongestChain) + " elements");
        return;
      }
      element(*e, n, h);
      if (e->next_list != nullptr && e->next_list[0] == nullptr)
        fault("element " + std::to_string(n) + " has a next-element list that names no element");
      // Entry 1 is looked at only when entry 0 names an element, as a null there already ends the
      // list.
      if (e->next_list != nullptr && e->next_list[0] != nullptr && e->next_list[1] != nullptr)
        fault("element " + std::to_string(n) + " names more than one next element");
    }
  }

  void element(const abi::ElementHeader& e, int n, const abi::GaugeHeader* h) {
    const std::string at = "element " + std::to_string(n);
    expect(at + " draw flags", e.image_flags, abi::kImageFlags);
    // Compares addresses, so each element must point at this very header; one with equal contents
    // does not do.
    if (e.gauge != h) fault(at + " does not point at the gauge's header");
    // The list must exist even when it binds nothing: a null pointer is a fault, and so is a first
    // word other than 0.
    if (e.failure_list == nullptr) {
      fault(at + " has no failure list");
    } else if (*static_cast<const abi::u32*>(e.failure_list) != 0) {
      fault(at + " binds a failure; the crew's failure lists are empty");
    }
    switch (e.kind) {
      case abi::kStaticPicture:
        break;
      case abi::kText: {
        // The kind tells which larger element this header begins, so the cast holds only inside
        // the matching case.
        const auto& t = reinterpret_cast<const abi::TextElement&>(e);
        expect_signed(at + " (text) resource", e.resource, -1);
        expect(at + " (text) character set", t.charset, abi::kCharsetAnsi);
        expect(at + " (text) layout", t.layout, abi::kTextLayout);
        expect_set(at + " (text) callback", reinterpret_cast<const void*>(t.callback));
        break;
      }
      case abi::kSlider: {
        const auto& s = reinterpret_cast<const abi::SliderElement&>(e);
        expect_set(at + " (slider) x callback", reinterpret_cast<const void*>(s.x_callback));
        expect_set(at + " (slider) y callback", reinterpret_cast<const void*>(s.y_callback));
        break;
      }
      case abi::kIcon: {
        const auto& i = reinterpret_cast<const abi::IconElement&>(e);
        expect(at + " (icon) switch kind", i.switch_kind, abi::kIconSwitchKind);
        expect_set(at + " (icon) callback", reinterpret_cast<const void*>(i.callback));
        break;
      }
      default:
        fault(at + " is of kind " + std::to_string(e.kind) + ", which the simulator does not draw");
    }
  }

  // Parent, children, end of parent, end.
  void mouse_list(const abi::MouseRect* list, bool arrow_allowed) {
    // header() has already reported a missing list.
    if (list == nullptr) return;
    const abi::MouseRect& parent = list[0];
    expect("mouse list entry 0 type (the parent)", parent.type, abi::kMouseParent);
    // The entries after this are read by their position behind a parent, so without one the walk
    // stops here.
    if (parent.type != abi::kMouseParent) return;
    if (parent.x != 0 || parent.y != 0 || parent.width != 0 || parent.height != 0)
      fault("mouse list parent box is not 0,0,0,0");
    expect_signed("mouse list parent cursor", parent.cursor, abi::kCursorNone);
    expect("mouse list parent flags", parent.flags, 0);
    int n = 1;
    // The limit is tested before the entry is read, so the loop reads no entry past 127. It stops
    // at the first entry that is not a child, which must then be the parent's end.
    for (; n < kLongestMouseList && list[n].type == abi::kMouseChild; ++n) child(list[n], n, arrow_allowed);
    if (n == kLongestMouseList) {
      fault("mouse list does not end within " + std::to_string(kLongestMouseList) + " entries");
      return;
    }
    const std::string at = "mouse list entry " + std::to_string(n);
    expect(at + " type (the end of the parent)", list[n].type, abi::kMouseEndParent);
    // The entry after this one is read only once the parent's end is confirmed; otherwise the list
    // may already be over.
    if (list[n].type != abi::kMouseEndParent) return;
    expect_signed(at + " cursor", list[n].cursor, abi::kCursorNone);
    const std::string end = "mouse list entry " + std::to_string(n + 1);
    expect(end + " type (the end)", list[n + 1].type, abi::kMouseEnd);
    expect_signed(end + " cursor", list[n + 1].cursor, abi::kCursorNone);
  }

  void child(const abi::MouseRect& r, int n, bool arrow_allowed) {
    const std::string at = "mouse area " + std::to_string(n);
    // The hand cursor is accepted for every gauge, the arrow only where the caller allows it.
    if (r.cursor != abi::kCursorHand && !(arrow_allowed && r.cursor == kCursorArrow))
      fault(at + " cursor is " + std::to_string(r.cursor) + ", not " + std::to_string(abi::kCursorHand));
    expect(at + " help identifier", r.help_id, 0);
    expect(at + " event identifier", r.event_id, 0);
    if (r.user_data != nullptr) fault(at + " user data is set, not null");
    expect_set(at + " handler", reinterpret_cast<const void*>(r.handler));
    bool known = false;
    // The whole value must match a table entry; a single bit taken from one, such as 0x80000000,
    // is not enough.
    for (abi::u32 flags : kMouseFlags) known = known || r.flags == flags;
    if (!known) fault(at + " mouse flags are " + hex(r.flags) + ", which no crew window uses");
  }

 private:
  // Both references belong to the caller and must outlive the checker, as they do in
  // declaration_faults().
  const std::string& gauge_;
  std::vector<std::string>& faults_;
};

}  // namespace

std::vector<std::string> declaration_faults(const std::string& gauge, const abi::ModuleLinkage& linkage) {
  std::vector<std::string> faults;
  Checker check(gauge, faults);
  const bool input_gauge = gauge == kInputGauge;
  check.linkage(linkage, input_gauge);
  // linkage() has already reported the empty list, and there is no header to look into.
  if (linkage.gauges[0] == nullptr) return faults;
  // Kept as a reference because the elements are tested against the header's address; a copy would
  // make each of them a fault.
  const abi::GaugeHeader& header = *linkage.gauges[0];
  check.header(header, input_gauge);
  check.mouse_list(header.mouse_list, gauge == kArrowCursorGauge);
  return faults;
}

}  // namespace talvorn::host
