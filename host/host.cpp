#include "host/host.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "framework/phrase_catalogue.h"
#include "host/gauge_checks.h"
#include "host/import_redirect.h"
#include "host/module_library.h"
#include "host/standins/standin_hooks.h"
#include "host/windows_table.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace talvorn::host {
namespace {

Host* g_host = nullptr;     // the one host whose services the gauges reach
bool g_in_module = false;

// Marks the time spent inside gauge code; calls back into the host clear it again.
class ModuleCode {
 public:
  explicit ModuleCode(bool inside) : saved_(g_in_module) { g_in_module = inside; }
  ~ModuleCode() { g_in_module = saved_; }

 private:
  bool saved_;
};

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

// The ground operations gauge opens its aircraft session when the pilot presses START, not at
// post-install: it reads the aircraft at every update from the start, and a crew started at
// pushback opens no session at all and still works the aircraft. The SDK serves it regardless.
bool opens_session_when_started(const std::string& gauge) { return gauge == "mivra13"; }
constexpr const char* kBeforeSession = " before it opened its aircraft SDK session";

}  // namespace

bool in_module_code() { return g_in_module; }

std::filesystem::path default_sim_folder() { return program_folder().parent_path() / "sim"; }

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

struct Host::Library {
  SharedLibrary library;
  std::function<void()> detach;
  ~Library() {
    if (detach) detach();
  }
};

struct Host::Module {
  std::string name;
  std::string parameters;
  abi::u32 window = 0;
  SharedLibrary library;
  abi::ImportEntry* imports = nullptr;
  abi::ModuleLinkage* linkage = nullptr;
  abi::GaugeHeader* header = nullptr;
  std::map<const abi::ElementHeader*, double> results;
  bool session = false;  // its aircraft SDK session is open
  int sound_holds = 0;   // loads of the sound library not yet freed
};

// The panel-service table. Every entry runs on behalf of the gauge that called it.
struct Host::Services {
  static Host& host() { return *g_host; }

  static abi::i32 GAUGE_STDCALL is_panel_window_visible(abi::u32 window) {
    ModuleCode outside(false);
    return host().window_open(window) ? 1 : 0;
  }
  static abi::i32 GAUGE_STDCALL trigger_key_event(abi::u32 event, abi::u32 value) {
    ModuleCode outside(false);
    host().perform_key_event(event, value);
    return 0;
  }
  static void GAUGE_STDCALL register_variable(abi::i32* variable, abi::u32 type, const char* name) {
    ModuleCode outside(false);
    if (type != abi::kNamedVariableType)
      host().fault(host().current_module() + " registers the shared variable " + name + " with type code " +
                   std::to_string(type) + ", not " + std::to_string(abi::kNamedVariableType));
    host().variables_[name] = variable;
    host().variable_log_.push_back({host().current_module(), name, true});
  }
  static void GAUGE_STDCALL connect_variable(abi::TokenRecord* link, const char* name) {
    ModuleCode outside(false);
    auto it = host().variables_.find(name);
    link->value = it != host().variables_.end() ? it->second : nullptr;
    link->type = abi::kNamedVariableType;
  }
  static void GAUGE_STDCALL lookup_variable(abi::TokenRecord* record) {
    ModuleCode outside(false);
    if (record->id == 0) return;
    double& value = host().tokens_[record->id];
    record->value = &value;
    record->previous = record->current;
    record->current = value;
  }
  static void GAUGE_STDCALL unregister_variable(const char* name) {
    ModuleCode outside(false);
    host().variables_.erase(name);
    host().variable_log_.push_back({host().current_module(), name, false});
  }
  static void GAUGE_STDCALL element_update(abi::ElementHeader* first) {
    ModuleCode outside(false);
    host().run_elements(first);
  }
  static void GAUGE_STDCALL element_nothing(abi::ElementHeader*) {}
  static void GAUGE_STDCALL element_nothing_arg(abi::ElementHeader*, std::uintptr_t) {}

  // Sound library stand-in.
  static int sound_play(void*, const char* path, const char* name, int loop) {
    ModuleCode outside(false);
    Host& h = host();
    h.check_sound_hold("plays a phrase");
    h.check_phrase(path);
    if (!h.sound_.play(path, name ? name : "", loop != 0, h.now_)) return 1;
    h.record(Event{h.now_, h.current_module(), EventKind::Phrase, path, {}, loop, 0});
    if (name && *name) h.transcript_.back().parts = {name};
    return 1;
  }
  static int sound_stop(void*, const char* name) {
    ModuleCode outside(false);
    Host& h = host();
    h.check_sound_hold("stops a sound");
    if (h.sound_.stop(name ? name : "", h.now_))
      h.record(Event{h.now_, h.current_module(), EventKind::SoundStopped, name});
    return 1;
  }
  static int sound_terminate(void*) {
    ModuleCode outside(false);
    Host& h = host();
    h.check_sound_hold("stops every sound");
    h.sound_.terminate(h.now_);
    h.record(Event{h.now_, h.current_module(), EventKind::AllSoundsStopped});
    return 1;
  }
  static int sound_play_group(void*, const char* group) {
    ModuleCode outside(false);
    Host& h = host();
    h.check_sound_hold("plays a sound group");
    auto parts = h.sound_.play_group(group, h.now_);
    h.record(Event{h.now_, h.current_module(), EventKind::Sentence, group, std::move(parts)});
    return 1;
  }
  static int sound_delete_group(void*, const char* group) {
    ModuleCode outside(false);
    host().check_sound_hold("deletes a sound group");
    host().sound_.delete_group(group);
    return 1;
  }
  static int sound_add_to_group(void*, const char* path, const char* group) {
    ModuleCode outside(false);
    host().check_sound_hold("adds to a sound group");
    host().check_phrase(path);
    host().sound_.add_to_group(path, group);
    return 1;
  }
  static int sound_status(void*) {
    ModuleCode outside(false);
    host().check_sound_hold("asks the sound status");
    return host().sound_.playing(host().now_) ? 1 : 0;
  }
  static int sound_clear_status(void*) {
    ModuleCode outside(false);
    Host& h = host();
    h.check_sound_hold("clears the sound status");
    h.sound_.clear_status(h.now_);
    h.record(Event{h.now_, h.current_module(), EventKind::StatusCleared});
    return 1;
  }

  // Aircraft SDK stand-in.
  static int aircraft_session(void*, int a, int b) {
    ModuleCode outside(false);
    Host& h = host();
    if (h.current_ != nullptr) h.current_->session = true;
    h.record(Event{h.now_, h.current_module(), EventKind::Session, {}, {}, a, b});
    return 1;
  }
  static void aircraft_read(void*, void* record) {
    ModuleCode outside(false);
    if (host().session_missing()) host().fault(host().current_module() + " reads the aircraft state record" + kBeforeSession);
    std::memcpy(record, host().aircraft_.record().data(), abi::kAircraftRecordSize);
  }
  static void aircraft_command(void*, int code, int value) {
    ModuleCode outside(false);
    Host& h = host();
    if (h.session_missing()) h.fault(h.current_module() + " sends aircraft command " + std::to_string(code) + kBeforeSession);
    h.record(Event{h.now_, h.current_module(), EventKind::Command, {}, {}, code, value});
    for (auto& reaction : h.command_reactions_) reaction(code, value);
    for (auto& b : h.behaviours_)
      if (b.on) b.behaviour->command(h, code, value);
  }

  // The loader calls of the gauges.
  static void* library_load(void*, const char* name) {
    ModuleCode outside(false);
    return host().library_load(name);
  }
  static void* library_find(void*, const char* name) {
    ModuleCode outside(false);
    return host().library_find(name);
  }
  static int library_free(void*, void* library) {
    ModuleCode outside(false);
    return host().library_free(library);
  }
#if defined(_WIN32)
  static HMODULE WINAPI win_load_library(LPCSTR name) { return static_cast<HMODULE>(library_load(nullptr, name)); }
  static HMODULE WINAPI win_get_module_handle(LPCSTR name) {
    return static_cast<HMODULE>(library_find(nullptr, name));
  }
  static BOOL WINAPI win_free_library(HMODULE library) { return library_free(nullptr, library); }
#endif

  static void* const* table() {
    static void* slots[abi::kServiceTableSlots] = {};
    if (slots[abi::service_slot(abi::kTriggerKeyEvent)] == nullptr) {
      auto set = [](abi::ServiceOffset offset, auto fn) { slots[abi::service_slot(offset)] = reinterpret_cast<void*>(fn); };
      set(abi::kIsPanelWindowVisible, &is_panel_window_visible);
      set(abi::kElementQuery, &element_nothing);
      set(abi::kElementInstall, &element_nothing_arg);
      set(abi::kElementInitialize, &element_nothing);
      set(abi::kElementUpdate, &element_update);
      set(abi::kElementGenerate, &element_nothing_arg);
      set(abi::kElementDraw, &element_nothing);
      set(abi::kElementKill, &element_nothing);
      set(abi::kTriggerKeyEvent, &trigger_key_event);
      set(abi::kRegisterVariable, &register_variable);
      set(abi::kConnectVariable, &connect_variable);
      set(abi::kLookupVariable, &lookup_variable);
      set(abi::kUnregisterVariable, &unregister_variable);
    }
    return slots;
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
  standin->detach = [attach] { attach(nullptr); };
  return standin;
}

namespace {
Options with_sim_folder(Options options) {
  if (options.sim_folder.empty()) options.sim_folder = default_sim_folder();
  return options;
}
}  // namespace

Host::Host(Options options)
    : options_(with_sim_folder(std::move(options))), sound_(options_.sim_folder, options_.default_phrase_ticks) {
  if (g_host != nullptr) throw std::logic_error("only one simulator host can run at a time");
  g_host = this;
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
    const TalvornLoaderHooks loader = {this, &Services::library_load, &Services::library_find, &Services::library_free};
    loader_library_ = open_standin("Kernel32", "TalvornAttachLoader", &loader, error);
    if (!loader_library_) throw std::runtime_error("loader stand-in: " + error);
#endif
    if (options_.aircraft_sdk) {
      const TalvornAircraftHooks hooks = {this, &Services::aircraft_session, &Services::aircraft_read,
                                          &Services::aircraft_command};
      sdk_library_ = open_standin("LVLDSDK", "TalvornAttachAircraft", &hooks, error);
      if (!sdk_library_) throw std::runtime_error("aircraft SDK stand-in: " + error);
    }
#if !defined(_WIN32)
    // Natively the input devices are the stand-in's, when it is installed; on Windows the
    // answer-button gauge reads DirectInput itself.
    input_library_ = open_standin("InputDevices", "TalvornAttachInput", input_.driver(), error);
#endif
  } catch (...) {
    g_host = nullptr;
    throw;
  }
}

Host::~Host() {
  unload();
  input_library_.reset();
  sdk_library_.reset();
  loader_library_.reset();
  g_host = nullptr;
}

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
  if (find(gauge) != nullptr) {
    last_error_ = "gauge " + gauge + " is loaded already";
    return false;
  }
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
  redirect_imports(m->library.handle(), "KERNEL32.dll", loader, 3);
#endif
  for (abi::ImportEntry* e = m->imports; e->id != 0; ++e)
    if (e->id == abi::kImportPanelTable) e->table = Services::table();
  m->header->parameters = m->parameters.empty() ? nullptr : m->parameters.c_str();
  current_ = m.get();
  if (m->linkage->initialize != nullptr) {
    ModuleCode inside(true);
    m->linkage->initialize();
  }
  current_ = nullptr;
  modules_.push_back(std::move(m));
  return true;
}

void Host::call_service(Module& m, abi::u32 service) {
  current_ = &m;
  {
    ModuleCode inside(true);
    if (m.header->callback != nullptr) m.header->callback(m.header, service, 0);
  }
  current_ = nullptr;
}

void Host::start() {
  for (auto service : {abi::kPreInstall, abi::kPostInstall, abi::kPreInitialize})
    for (auto& m : modules_) call_service(*m, service);
  started_ = true;
}

void Host::run_elements(abi::ElementHeader* first) {
  Module* m = current_;
  for (abi::ElementHeader* e = first; e != nullptr; e = e->next_list ? e->next_list[0] : nullptr) {
    if (e->source_token != 0) e->source_value = tokens_[e->source_token];
    double result = 0;
    {
      ModuleCode inside(true);
      switch (e->kind) {
        case abi::kText: {
          auto* t = reinterpret_cast<abi::TextElement*>(e);
          if (t->callback) result = t->callback(e);
          break;
        }
        case abi::kSlider: {
          auto* s = reinterpret_cast<abi::SliderElement*>(e);
          if (s->x_callback) result = s->x_callback(e);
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
    if (m != nullptr) m->results[e] = result;
  }
}

void Host::tick(int updates) {
  if (!started_) start();
  for (int n = 0; n < updates; ++n) {
    ++now_;
    for (auto& b : behaviours_)
      if (b.on) b.behaviour->step(*this);
    for (auto& m : modules_) call_service(*m, abi::kPreUpdate);
    for (auto& m : modules_) {
      current_ = m.get();
      if (m->header->update != nullptr) {
        ModuleCode inside(true);
        m->header->update(m->header);
      } else if (m->header->element_list != nullptr) {
        run_elements(m->header->element_list[0]);
      }
      current_ = nullptr;
    }
    for (auto& m : modules_) call_service(*m, abi::kPreDraw);
  }
}

bool Host::tick_until(const std::function<bool()>& done, int limit) {
  for (int n = 0; n < limit; ++n) {
    if (done()) return true;
    tick();
  }
  return done();
}

void Host::reload_panel() {
  for (auto& m : modules_) call_service(*m, abi::kPreKill);
  started_ = false;
  start();
}

void Host::unload() {
  if (started_)
    for (auto& m : modules_) call_service(*m, abi::kPreKill);
  for (auto& m : modules_) {
    current_ = m.get();
    if (m->linkage->deinitialize != nullptr) {
      ModuleCode inside(true);
      m->linkage->deinitialize();
    }
  }
  current_ = nullptr;
  modules_.clear();
  variables_.clear();
  started_ = false;
}

Host::Module* Host::find(const std::string& gauge) const {
  for (auto& m : modules_)
    if (m->name == gauge) return m.get();
  return nullptr;
}

bool Host::click(const std::string& gauge, int x, int y, abi::u32 flags) {
  Module* m = find(gauge);
  if (m == nullptr || m->header->mouse_list == nullptr) return false;
  if (m->window != 0 && !window_open(m->window)) return false;
  for (const abi::MouseRect* r = m->header->mouse_list; r->type != abi::kMouseEnd; ++r) {
    if (r->type != abi::kMouseChild || r->handler == nullptr) continue;
    if (x < r->x || y < r->y || x >= r->x + r->width || y >= r->y + r->height) continue;
    if ((r->flags & flags) == 0) continue;
    const abi::MousePosition position{x, y};
    current_ = m;
    {
      ModuleCode inside(true);
      r->handler(&position, flags);
    }
    current_ = nullptr;
    return true;
  }
  return false;
}

std::vector<abi::MouseRect> Host::mouse_areas(const std::string& gauge) const {
  std::vector<abi::MouseRect> areas;
  Module* m = find(gauge);
  if (m == nullptr || m->header->mouse_list == nullptr) return areas;
  for (const abi::MouseRect* r = m->header->mouse_list; r->type != abi::kMouseEnd; ++r)
    if (r->type == abi::kMouseChild) areas.push_back(*r);
  return areas;
}

void Host::set_token(abi::u32 token, double value) { tokens_[token] = value; }

double Host::token(abi::u32 token) const {
  auto it = tokens_.find(token);
  return it == tokens_.end() ? 0.0 : it->second;
}

std::optional<abi::i32> Host::variable(const std::string& name) const {
  auto it = variables_.find(name);
  if (it == variables_.end()) return std::nullopt;
  return *it->second;
}

bool Host::set_variable(const std::string& name, abi::i32 value) {
  auto it = variables_.find(name);
  if (it == variables_.end()) return false;
  *it->second = value;
  return true;
}

bool Host::window_open(abi::u32 window) const { return open_windows_.count(window) != 0; }

void Host::set_window_open(abi::u32 window, bool open) {
  if (open) {
    open_windows_.insert(window);
  } else {
    open_windows_.erase(window);
  }
}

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

std::vector<ElementView> Host::elements(const std::string& gauge) const {
  std::vector<ElementView> views;
  Module* m = find(gauge);
  if (m == nullptr || m->header->element_list == nullptr) return views;
  for (abi::ElementHeader* e = m->header->element_list[0]; e != nullptr; e = e->next_list ? e->next_list[0] : nullptr) {
    ElementView v{e->kind, e->resource, (e->state & abi::kHidden) != 0, (e->state & abi::kBright) != 0, {}, 0};
    v.x = e->x;
    v.y = e->y;
    v.source = e->source_value;
    auto it = m->results.find(e);
    if (it != m->results.end()) v.result = it->second;
    if (e->kind == abi::kText) {
      const auto* t = reinterpret_cast<const abi::TextElement*>(e);
      v.text.assign(t->text, strnlen(t->text, sizeof t->text));
      v.font.assign(t->font, strnlen(t->font, sizeof t->font));
      v.weight = t->weight;
      v.colour = t->colour;
      v.width = t->width;
      v.height = t->height;
    } else if (e->kind == abi::kSlider) {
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

void Host::on_key_event(std::function<void(abi::u32, abi::u32)> reaction) {
  key_reactions_.push_back(std::move(reaction));
}

void Host::on_command(std::function<void(abi::i32, abi::i32)> reaction) {
  command_reactions_.push_back(std::move(reaction));
}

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

AircraftBehaviour* Host::behaviour(const std::string& name) {
  for (auto& b : behaviours_)
    if (name == b.behaviour->name()) return b.behaviour.get();
  return nullptr;
}

void Host::record(Event event) { transcript_.push_back(std::move(event)); }

void Host::fault(std::string text) { faults_.push_back(std::move(text)); }

void Host::check_phrase(const char* path) {
  if (path == nullptr || !phrases::is_catalogued(path))
    fault(current_module() + " asked for a phrase that is not in the phrase library: " +
          (path ? path : "(null)"));
}

namespace {
// Library names compare as Windows compares them: letter case ignored.
bool same_name(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}
bool is_sound_library(const char* name) {
  return name != nullptr && (same_name(name, "GaugeSound") || same_name(name, "GaugeSound.dll"));
}
}  // namespace

std::filesystem::path Host::sound_library_file() const { return options_.sim_folder / library_file_name("GaugeSound"); }

void* Host::library_load(const char* name) {
  if (!is_sound_library(name)) return open_library_named(name);
  if (!options_.sound_library) return nullptr;
  void* library = open_library_file(sound_library_file());
  if (library == nullptr) return nullptr;
  if (sound_library_holds_ == 0) {
    // Loaded afresh: the stand-in plays through this host.
    const TalvornSoundHooks hooks = {
        this, &Services::sound_play, &Services::sound_stop, &Services::sound_terminate,
        &Services::sound_play_group, &Services::sound_delete_group, &Services::sound_add_to_group,
        &Services::sound_status, &Services::sound_clear_status};
    if (auto attach = reinterpret_cast<TalvornAttachSoundFn>(library_export(library, "TalvornAttachSound"))) attach(&hooks);
  }
  sound_library_ = library;
  ++sound_library_holds_;
  if (current_ != nullptr) ++current_->sound_holds;
  return library;
}

void* Host::library_find(const char* name) {
  if (!is_sound_library(name)) return find_library_named(name);
  return sound_library_holds_ > 0 ? sound_library_ : nullptr;
}

int Host::library_free(void* library) {
  if (library == nullptr || library != sound_library_ || sound_library_holds_ == 0) return close_library(library) ? 1 : 0;
  if (current_ != nullptr && current_->sound_holds == 0) {
    // Freeing it again would unload it under the gauges that hold it.
    fault(current_->name + " frees the sound library, which it does not hold (it freed it already or never loaded it)");
    return 0;
  }
  if (current_ != nullptr) --current_->sound_holds;
  if (--sound_library_holds_ == 0) sound_library_ = nullptr;
  return close_library(library) ? 1 : 0;
}

void Host::check_sound_hold(const char* what) {
  if (current_ == nullptr || current_->sound_holds > 0) return;
  fault(current_->name + " " + what + " without holding the sound library (it has not loaded it, or freed it)");
}

bool Host::session_missing() const {
  return current_ != nullptr && !current_->session && !opens_session_when_started(current_->name);
}

const std::string& Host::current_module() const {
  static const std::string kNone;
  return current_ != nullptr ? current_->name : kNone;
}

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
  for (auto& reaction : key_reactions_) reaction(event, value);
  for (auto& b : behaviours_)
    if (b.on) b.behaviour->key_event(*this, event, value);
}

}  // namespace talvorn::host
