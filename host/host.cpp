#include "host/host.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "framework/phrase_catalogue.h"
#include "host/gauge_checks.h"
#include "host/import_redirect.h"
#include "host/input_redirect.h"
#include "host/services.h"
#include "host/windows_table.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace talvorn::host {
namespace {

// The folder holding the running executable. Off Windows it comes from the /proc link, and the
// working directory takes its place when that link cannot be read.
std::filesystem::path program_folder() {
#if defined(_WIN32)
  wchar_t buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(std::wstring(buffer, n)).parent_path();
#else
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
#endif
}

}  // namespace

// A program at /build/bin/host has its simulator folder at /build/sim.
std::filesystem::path default_sim_folder() { return program_folder().parent_path() / "sim"; }

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a name; a value outside the enum gives "?".
const char* to_string(EventKind kind) {
  switch (kind) {
    case EventKind::Phrase: return "phrase";
    case EventKind::Sentence: return "sentence";
    case EventKind::SoundStopped: return "sound stopped";
    case EventKind::AllSoundsStopped: return "all sounds stopped";
    case EventKind::KeyEvent: return "key event";
    case EventKind::WindowOpened: return "window opened";
    case EventKind::WindowClosed: return "window closed";
    case EventKind::Command: return "command";
    case EventKind::Session: return "session";
    case EventKind::StatusCleared: return "status cleared";
  }
  return "?";
}

namespace {

// The elements of a gauge's chain, in order, each with its callback's last result.
std::vector<ElementResult> chain_results(const abi::GaugeHeader* header) {
  std::vector<ElementResult> results;
  if (header->element_list == nullptr) return results;
  // The cap ends the walk after 4096 entries even if the chain links back on itself.
  for (const abi::ElementHeader* e = header->element_list[0]; e != nullptr && results.size() < 4096;
       e = e->next_list ? e->next_list[0] : nullptr)
    results.push_back({e, 0.0});
  return results;
}

// Keeps an element's result. The elements run in chain order, so `next` is usually the
// element's place; an element found elsewhere moves it there.
void keep_result(std::vector<ElementResult>& results, std::size_t& next, const abi::ElementHeader* e, double value) {
  if (next >= results.size() || results[next].element != e) {
    auto it = std::find_if(results.begin(), results.end(), [e](const ElementResult& r) { return r.element == e; });
    // The list is taken once, at load, so an element linked in afterwards has no place here and
    // its result is dropped.
    if (it == results.end()) return;
    next = static_cast<std::size_t>(it - results.begin());
  }
  results[next++].value = value;
}

}  // namespace

struct Host::Library {
  SharedLibrary library;
  std::function<void()> detach;
  ~Library() {
    if (detach) detach();
  }
};

// Loads a stand-in library from the simulator folder and attaches the host through its entry
// `entry`; the library detaches again when it goes. Null, with the reason in `error`, when it
// cannot be loaded or is not one of ours.
template <class Hooks>
std::unique_ptr<Host::Library> Host::open_standin(const std::string& name, const char* entry, const Hooks* hooks,
                                                  std::string& error) {
  using AttachFn = void(GAUGE_CDECL*)(const Hooks*);
  auto standin = std::make_unique<Library>();
  if (!standin->library.open(options_.sim_folder / library_file_name(name), error)) return nullptr;
  auto attach = reinterpret_cast<AttachFn>(standin->library.symbol(entry));
  if (attach == nullptr) {
    error = name + " in " + options_.sim_folder.string() + " has no " + entry;
    return nullptr;
  }
  attach(hooks);
  // Set only once attach has been called; after the early returns above it is empty and nothing is
  // detached.
  standin->detach = [attach] { attach(nullptr); };
  return standin;
}

namespace {
// Applied in the constructor's initialiser list because sound_ is built from options_.sim_folder.
// Members are initialised in declaration order, so options_ has to stay declared ahead of sound_.
Options with_sim_folder(Options options) {
  if (options.sim_folder.empty()) options.sim_folder = default_sim_folder();
  return options;
}
}  // namespace

Host::Host(Options options)
    : options_(with_sim_folder(std::move(options))), sound_(options_.sim_folder, options_.default_phrase_ticks) {
  Services::serve(this);
  if (options_.aircraft_behaviours)
    for (auto& b : aircraft_behaviours()) behaviours_.push_back(Behaviour{std::move(b), true});

  // The simulator's own libraries are loaded before any gauge, as in the simulator's process;
  // the gauges then find them by name.
  try {
    std::string error;
    if (options_.sound_library) {
      // Only checked here: the gauges load the sound library themselves, and hold it while they do.
      SharedLibrary sound;
      if (!sound.open(sound_library_file(), error)) throw std::runtime_error("sound library stand-in: " + error);
      if (sound.symbol("TalvornAttachSound") == nullptr)
        throw std::runtime_error("sound library stand-in: " + sound_library_file().string() + " has no TalvornAttachSound");
    }
#if !defined(_WIN32)
    const TalvornLoaderHooks loader = Services::loader_hooks(*this);
    loader_library_ = open_standin("Kernel32", "TalvornAttachLoader", &loader, error);
    if (!loader_library_) throw std::runtime_error("loader stand-in: " + error);
    // Its table of exports forgets the names of a gauge the host frees, as the host's own does.
    auto forget = reinterpret_cast<void (*)()>(loader_library_->library.symbol("TalvornForgetExports"));
    if (forget == nullptr) throw std::runtime_error("loader stand-in: Kernel32 has no TalvornForgetExports");
    LibraryNames::forget_also(forget);
    // Wraps the detach that open_standin set. `forget` points into this library, so it is
    // withdrawn first, while the library is still open; the old function is moved into the capture
    // before the assignment replaces it.
    loader_library_->detach = [detach = std::move(loader_library_->detach)] {
      LibraryNames::forget_also(nullptr);
      detach();
    };
#endif
    if (options_.aircraft_sdk) {
      const TalvornAircraftHooks hooks = Services::aircraft_hooks(*this);
      sdk_library_ = open_standin("LVLDSDK", "TalvornAttachAircraft", &hooks, error);
      if (!sdk_library_) throw std::runtime_error("aircraft SDK stand-in: " + error);
    }
#if !defined(_WIN32)
    // Natively the input devices are the stand-in's, when it is installed; on Windows the
    // answer-button gauge reads DirectInput itself.
    input_library_ = open_standin("InputDevices", "TalvornAttachInput", input_.driver(), error);
    microphone_library_ = open_standin("Microphone", "TalvornAttachMicrophone", microphone_.table(), error);
#endif
  } catch (...) {
    // ~Host does not run when the constructor throws, so the registration made at the top is
    // withdrawn here.
    Services::serve(nullptr);
    throw;
  }
}

Host::~Host() {
  unload();
  microphone_library_.reset();
  input_library_.reset();
  sdk_library_.reset();
  loader_library_.reset();
  Services::serve(nullptr);
}

// Settles the file, opens it, checks its exports and its declared name, then connects and
// initialises it. The module joins modules_ only at the end, so a failure leaves the list
// unchanged, with the reason in last_error_ and the half-built module released on return.
// Declaration faults are recorded but do not stop the load. A `window` of 0 takes the one
// crew_window gives.
bool Host::load(const std::string& gauge, const std::string& parameters, abi::u32 window, const std::string& file_part) {
  last_error_.clear();
  auto m = std::make_unique<Module>();
  m->name = gauge;
  m->parameters = parameters;
  m->window = window != 0 ? window : crew_window(gauge);
  std::filesystem::path file = options_.sim_folder / "Gauges";
  if (file_part.empty()) {
    file /= std::filesystem::path("talvorn") / "767" / (gauge + ".gau");
  } else {
    // `talvorn\767\clock` becomes Gauges/talvorn/767/clock.gau. A step of "..", a colon as in "C:"
    // or a leading slash refuses the gauge.
    std::string part = file_part;
    std::replace(part.begin(), part.end(), '\\', '/');
    const std::filesystem::path below(part);
    for (const auto& step : below)
      if (step == ".." || step.string().find(':') != std::string::npos || below.has_root_path()) {
        last_error_ = "gauge " + gauge + ": \"" + file_part + "\" does not lie below the simulator's Gauges folder";
        return false;
      }
    file /= std::filesystem::path(part + ".gau");
  }
  // A file given for this gauge by name replaces the path worked out above, but a file_part that
  // was refused has already ended the load.
  const auto given = gauge_files_.find(gauge);
  if (given != gauge_files_.end()) file = given->second;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    last_error_ = "gauge " + gauge + " is not installed: no " +
                  (file_part.empty() || given != gauge_files_.end()
                       ? file.string()
                       : file_part + ".gau below " + (options_.sim_folder / "Gauges").string());
    return false;
  }
  // The name is the key for click(), elements() and the rest, and find() stops at the first match,
  // so a second module of the same name could not be reached.
  if (find(gauge) != nullptr) {
    last_error_ = "gauge " + gauge + " is loaded already";
    return false;
  }
  LibraryNames::library_loaded_or_freed();
  if (!m->library.open(file, last_error_)) {
    if (!options_.aircraft_sdk) last_error_ += " (the aircraft SDK, LVLDSDK, is not installed)";
    return false;
  }
  m->imports = static_cast<abi::ImportEntry*>(m->library.symbol("ImportTable"));
  m->linkage = static_cast<abi::ModuleLinkage*>(m->library.symbol("Linkage"));
  if (m->imports == nullptr || m->linkage == nullptr) {
    last_error_ = file.string() + " is not a gauge module: it does not export ImportTable and Linkage";
    return false;
  }
  // Only the first gauge of the module is served, and its declared name must match the requested
  // one exactly, case included.
  m->header = m->linkage->gauges[0];
  if (m->header == nullptr || m->header->name == nullptr || gauge != m->header->name) {
    last_error_ = file.string() + " does not declare a gauge named " + gauge;
    return false;
  }
  // What the simulator would refuse is a fault, never quietly served.
  for (std::string& f : declaration_faults(gauge, *m->linkage)) fault(std::move(f));
#if defined(_WIN32)
  // The host answers the gauge's loader calls, as the stand-in does natively.
  const ImportRedirect loader[] = {
      {"LoadLibraryA", reinterpret_cast<void*>(&Services::win_load_library)},
      {"GetModuleHandleA", reinterpret_cast<void*>(&Services::win_get_module_handle)},
      {"FreeLibrary", reinterpret_cast<void*>(&Services::win_free_library)},
  };
  // Done before initialize is called, so loader calls made from there already reach the host.
  redirect_imports(m->library.handle(), "KERNEL32.dll", loader, 3);
  if (options_.standin_input) redirect_input(m->library.handle(), input_.driver());
#endif
  // The import table ends at id 0. The panel table has to be filled in before initialize, which
  // may already call services through it.
  for (abi::ImportEntry* e = m->imports; e->id != 0; ++e)
    if (e->id == abi::kImportPanelTable) e->table = Services::table();
  // The gauge gets a pointer into the Module's own string. The Module lives on the heap and does
  // not move when its unique_ptr goes into modules_, so the pointer holds until unload().
  m->header->parameters = m->parameters.empty() ? nullptr : m->parameters.c_str();
  if (m->linkage->initialize != nullptr) {
    Running running(*this, m.get());
    m->linkage->initialize();
  }
  // Taken after initialize, so elements it links into the chain are listed too.
  m->results = chain_results(m->header);
  modules_.push_back(std::move(m));
  return true;
}

// Sends one service to a module's callback with 0 as its data; a module without a callback is
// passed over.
void Host::call_service(Module& m, abi::u32 service) {
  Running running(*this, &m);
  if (m.header->callback != nullptr) m.header->callback(m.header, service, 0);
}

// The services form the outer loop, so every module has had one before any gets the next: with
// gauges A and B, A and B get kPreInstall, then A and B get kPostInstall.
void Host::start() {
  for (auto service : {abi::kPreInstall, abi::kPostInstall, abi::kPreInitialize})
    for (auto& m : modules_) call_service(*m, service);
  started_ = true;
}

// Runs a chain from `first` on behalf of the current module and keeps each callback's result for
// elements(). Elements of other kinds, or without a callback, keep 0. With no current module the
// callbacks still run, but no results are kept.
void Host::run_elements(abi::ElementHeader* first) {
  Module* m = current_;
  std::size_t next = 0;
  for (abi::ElementHeader* e = first; e != nullptr; e = e->next_list ? e->next_list[0] : nullptr) {
    // Refreshed before the callback so that it reads this update's value; token 0 means the
    // element has no source.
    if (e->source_token != 0) e->source_value = tokens_.get(e->source_token);
    double result = 0;
    {
      Running running(*this, m);
      switch (e->kind) {
        case abi::kText: {
          auto* t = reinterpret_cast<abi::TextElement*>(e);
          if (t->callback) result = t->callback(e);
          break;
        }
        case abi::kSlider: {
          auto* s = reinterpret_cast<abi::SliderElement*>(e);
          if (s->x_callback) result = s->x_callback(e);
          // The y callback runs for its effects only; the result kept for a slider is that of x.
          if (s->y_callback) s->y_callback(e);
          break;
        }
        case abi::kIcon: {
          auto* i = reinterpret_cast<abi::IconElement*>(e);
          if (i->callback) result = i->callback(e);
          break;
        }
        default:
          break;
      }
    }
    if (m != nullptr) keep_result(m->results, next, e, result);
  }
}

// Each update moves the clock, steps the behaviours, then takes the modules through kPreUpdate,
// their update and kPreDraw, each stage finished for every module before the next begins. The
// clock moves first: from 0, the first tick(2) records events of start() at 0 and those of its
// updates at 1 and 2.
void Host::tick(int updates) {
  if (!started_) start();
  for (int n = 0; n < updates; ++n) {
    ++now_;
    for (auto& b : behaviours_)
      if (b.on) b.behaviour->step(*this);
    for (auto& m : modules_) call_service(*m, abi::kPreUpdate);
    for (auto& m : modules_) {
      // A module with its own update function is left to it; the host walks the element chain here
      // only for a module that has none.
      if (m->header->update != nullptr) {
        Running running(*this, m.get());
        m->header->update(m->header);
      } else if (m->header->element_list != nullptr) {
        Running running(*this, m.get(), Running::kHostCode);
        run_elements(m->header->element_list[0]);
      }
    }
    for (auto& m : modules_) call_service(*m, abi::kPreDraw);
    microphone_.end_update();
  }
}

// Tests before each tick and once more after the last, so a limit of 3 means at most three ticks
// and four tests, and a limit of 0 tests once without ticking.
bool Host::tick_until(const std::function<bool()>& done, int limit) {
  for (int n = 0; n < limit; ++n) {
    if (done()) return true;
    tick();
  }
  return done();
}

// The modules stay loaded and are not initialised again; they get kPreKill and then the three
// install services, as at the first start. Tokens, variables, open windows and the transcript are
// left as they are.
void Host::reload_panel() {
  for (auto& m : modules_) call_service(*m, abi::kPreKill);
  started_ = false;
  start();
}

// kPreKill goes only to gauges that were started, deinitialize to all that have one. Both loops
// finish before the modules are released, so no gauge is dropped while another is still closing
// down. A second call, such as the one from ~Host after an explicit unload, finds no modules left
// to close.
void Host::unload() {
  if (started_)
    for (auto& m : modules_) call_service(*m, abi::kPreKill);
  for (auto& m : modules_) {
    if (m->linkage->deinitialize != nullptr) {
      Running running(*this, m.get());
      m->linkage->deinitialize();
    }
  }
  modules_.clear();
  LibraryNames::library_loaded_or_freed();
  // The map holds pointers, not values, so its entries are dropped along with the modules.
  variables_.clear();
  started_ = false;
}

Host::Module* Host::find(const std::string& gauge) const {
  for (auto& m : modules_)
    if (m->name == gauge) return m.get();
  return nullptr;
}

// Gives a click to the first rectangle that contains it, has a handler and shares at least one
// flag with it; later ones are not tried. False when the gauge is not loaded, its window is closed
// or nothing takes the click. A gauge whose window is 0 is not held to any window being open.
bool Host::click(const std::string& gauge, int x, int y, abi::u32 flags) {
  Module* m = find(gauge);
  if (m == nullptr || m->header->mouse_list == nullptr) return false;
  if (m->window != 0 && !window_open(m->window)) return false;
  for (const abi::MouseRect* r = m->header->mouse_list; r->type != abi::kMouseEnd; ++r) {
    if (r->type != abi::kMouseChild || r->handler == nullptr) continue;
    // The right and bottom edges lie outside: x 10 with width 20 takes 10 to 29.
    if (x < r->x || y < r->y || x >= r->x + r->width || y >= r->y + r->height) continue;
    if ((r->flags & flags) == 0) continue;
    const abi::MousePosition position{x, y};
    Running running(*this, m);
    r->handler(&position, flags);
    return true;
  }
  return false;
}

// Returns copies, including rectangles without a handler, which click() passes over.
std::vector<abi::MouseRect> Host::mouse_areas(const std::string& gauge) const {
  std::vector<abi::MouseRect> areas;
  Module* m = find(gauge);
  if (m == nullptr || m->header->mouse_list == nullptr) return areas;
  for (const abi::MouseRect* r = m->header->mouse_list; r->type != abi::kMouseEnd; ++r)
    if (r->type == abi::kMouseChild) areas.push_back(*r);
  return areas;
}

void Host::set_token(abi::u32 token, double value) { tokens_.value(token) = value; }

double Host::token(abi::u32 token) const { return tokens_.get(token); }

// An unknown name gives no value, which keeps it apart from a variable that holds 0.
std::optional<abi::i32> Host::variable(const std::string& name) const {
  auto it = variables_.find(name);
  if (it == variables_.end()) return std::nullopt;
  return *it->second;
}

// Writes through the stored pointer, so whoever reads that storage sees the value at once. An
// unknown name is refused rather than created.
bool Host::set_variable(const std::string& name, abi::i32 value) {
  auto it = variables_.find(name);
  if (it == variables_.end()) return false;
  *it->second = value;
  return true;
}

bool Host::window_open(abi::u32 window) const { return open_windows_.count(window) != 0; }

// Changes the state quietly: unlike perform_key_event, it records no event and calls no reaction.
void Host::set_window_open(abi::u32 window, bool open) {
  if (open) {
    open_windows_.insert(window);
  } else {
    open_windows_.erase(window);
  }
}

// Answers for a gauge that is not loaded too, with the window load() would give it by default.
abi::u32 Host::window_of(const std::string& gauge) const {
  Module* m = find(gauge);
  return m != nullptr ? m->window : crew_window(gauge);
}

bool Host::loaded(const std::string& gauge) const { return find(gauge) != nullptr; }

std::vector<std::string> Host::gauges() const {
  std::vector<std::string> names;
  for (auto& m : modules_) names.push_back(m->name);
  return names;
}

const abi::GaugeHeader* Host::header(const std::string& gauge) const {
  Module* m = find(gauge);
  return m != nullptr ? m->header : nullptr;
}

// A snapshot in chain order, joining each element to its kept result by address. The chain is read
// live, so the positions and states are those of the moment of the call.
std::vector<ElementView> Host::elements(const std::string& gauge) const {
  std::vector<ElementView> views;
  Module* m = find(gauge);
  if (m == nullptr || m->header->element_list == nullptr) return views;
  for (abi::ElementHeader* e = m->header->element_list[0]; e != nullptr; e = e->next_list ? e->next_list[0] : nullptr) {
    ElementView v{e->kind, e->resource, (e->state & abi::kHidden) != 0, (e->state & abi::kBright) != 0, {}, 0};
    v.x = e->x;
    v.y = e->y;
    v.source = e->source_value;
    for (const auto& r : m->results)
      if (r.element == e) v.result = r.value;
    if (e->kind == abi::kText) {
      const auto* t = reinterpret_cast<const abi::TextElement*>(e);
      // The text fields are fixed arrays that may be full without a terminating zero, so the
      // length is bounded by the array.
      v.text.assign(t->text, strnlen(t->text, sizeof t->text));
      v.font.assign(t->font, strnlen(t->font, sizeof t->font));
      v.weight = t->weight;
      v.colour = t->colour;
      v.width = t->width;
      v.height = t->height;
    } else if (e->kind == abi::kSlider) {
      // With x at 40, a scale of 0.5 and a result of 30, the slider is drawn at 55.
      v.drawn_x = e->x + reinterpret_cast<const abi::SliderElement*>(e)->x_scale * v.result;
    }
    views.push_back(std::move(v));
  }
  return views;
}

std::vector<Event> Host::events(EventKind kind) const {
  std::vector<Event> found;
  std::copy_if(transcript_.begin(), transcript_.end(), std::back_inserter(found),
               [kind](const Event& e) { return e.kind == kind; });
  return found;
}

// Reactions add up and are called in the order they were registered.
void Host::on_key_event(std::function<void(abi::u32, abi::u32)> reaction) {
  key_reactions_.push_back(std::move(reaction));
}

void Host::on_command(std::function<void(abi::i32, abi::i32)> reaction) {
  command_reactions_.push_back(std::move(reaction));
}

// A behaviour switched off gets neither step nor key_event until it is switched on again; it is
// not removed. False when no behaviour has that name.
bool Host::set_behaviour(const std::string& name, bool on) {
  for (auto& b : behaviours_)
    if (name == b.behaviour->name()) {
      b.on = on;
      return true;
    }
  return false;
}

bool Host::behaviour_on(const std::string& name) const {
  for (const auto& b : behaviours_)
    if (name == b.behaviour->name()) return b.on;
  return false;
}

std::vector<std::string> Host::behaviours() const {
  std::vector<std::string> names;
  for (const auto& b : behaviours_) names.emplace_back(b.behaviour->name());
  return names;
}

// The host keeps ownership; the pointer is good for as long as the host holds the behaviour,
// whether it is on or off.
AircraftBehaviour* Host::behaviour(const std::string& name) {
  for (auto& b : behaviours_)
    if (name == b.behaviour->name()) return b.behaviour.get();
  return nullptr;
}

void Host::record(Event event) { transcript_.push_back(std::move(event)); }

// The lock lets faults be added from more than one thread.
void Host::fault(std::string text) {
  const std::lock_guard<std::mutex> lock(faults_mutex_);
  faults_.push_back(std::move(text));
}

// A null path counts as a fault too and is shown as "(null)".
void Host::check_phrase(const char* path) {
  if (path == nullptr || !phrases::is_catalogued(path))
    fault(current_module() + " asked for a phrase that is not in the phrase library: " +
          (path ? path : "(null)"));
}

const std::string& Host::current_module() const {
  // Static, so that the returned reference stays valid when no module is running.
  static const std::string kNone;
  return current_ != nullptr ? current_->name : kNone;
}

// Records the key event, applies it to the open windows, then tells the reactions and last the
// behaviours, so both see the new window state. For the two window events `value` is the window.
// Opening one that is already open records the key event but no WindowOpened, and closing one that
// is not open works the same way.
void Host::perform_key_event(abi::u32 event, abi::u32 value) {
  record(Event{now_, current_module(), EventKind::KeyEvent, {}, {}, static_cast<std::int32_t>(event),
               static_cast<std::int32_t>(value)});
  if (event == abi::kEventOpenWindow && !window_open(value)) {
    open_windows_.insert(value);
    record(Event{now_, current_module(), EventKind::WindowOpened, {}, {}, static_cast<std::int32_t>(value)});
  } else if (event == abi::kEventCloseWindow && window_open(value)) {
    open_windows_.erase(value);
    record(Event{now_, current_module(), EventKind::WindowClosed, {}, {}, static_cast<std::int32_t>(value)});
  }
  // The list is walked in place, so a reaction must not register another one from inside its call.
  for (auto& reaction : key_reactions_) reaction(event, value);
  for (auto& b : behaviours_)
    if (b.on) b.behaviour->key_event(*this, event, value);
}

}  // namespace talvorn::host
