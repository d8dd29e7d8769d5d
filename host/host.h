// The stand-in simulator: loads gauge modules, calls their services in the simulator's order,
// runs their elements once per update, keeps panel windows, token values and shared crew
// variables, dispatches the pilot's clicks and records everything the crew says and does.
// Tests and the rehearsal drive the crew through this one class.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/gauge_abi.h"
#include "host/aircraft_behaviour.h"
#include "host/aircraft_model.h"
#include "host/events.h"
#include "host/gauge_calls.h"
#include "host/input_devices.h"
#include "host/microphone.h"
#include "host/panel_config.h"
#include "host/sound_holds.h"
#include "host/sound_model.h"
#include "host/token_values.h"

namespace talvorn::host {

inline constexpr int kUpdatesPerSecond = 18;

struct Options {
  // The simulator folder: Gauges\talvorn\767\*.gau, the sound and SDK libraries, sound\...
  // Empty: the "sim" folder beside the program's own folder.
  std::filesystem::path sim_folder = {};
  bool sound_library = true;  // the sound library is installed
  bool aircraft_sdk = true;   // the aircraft SDK is installed
  int default_phrase_ticks = 36;  // length of a phrase whose recording is not installed
  bool aircraft_behaviours = true;  // the stand-in aircraft reacts (each can be switched off)
  // Windows: the answer-button gauge reads the stand-in's input devices, not DirectInput itself
  // (natively it always does, through the input library).
  bool standin_input = false;
};

// What the pilot would see of one element.
struct ElementView {
  abi::u32 kind;
  abi::i32 resource;
  bool hidden;
  bool bright;
  std::string text;  // text elements
  double result;     // last callback result: slider position, icon picture index
  abi::i32 x = 0, y = 0;  // position on the background picture
  // Text elements: the font, its weight, the colour (Windows RGB value) and the box.
  std::string font = {};
  abi::i32 weight = 0;
  abi::u32 colour = 0;
  abi::i32 width = 0, height = 0;
  // Sliders: the source value and where the picture is drawn (x + scale * the x value).
  double source = 0;
  double drawn_x = 0;
};

// The simulator folder this program uses by default.
std::filesystem::path default_sim_folder();

class Host {
 public:
  explicit Host(Options options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Loads a gauge from the simulator's gauge folder, as a panel entry "talvorn\767\<gauge>!<gauge>"
  // would. `window` is the panel window it is shown in (0: the window the crew uses for it).
  // `file`: the entry's file part below the gauge folder ("talvorn\767\adjustable\mivra53"), when
  // the module is not the crew's talvorn\767\<gauge>.
  // False, with the reason in last_error(), when the module cannot be loaded.
  bool load(const std::string& gauge, const std::string& parameters = {}, abi::u32 window = 0,
            const std::string& file = {});
  const std::string& last_error() const { return last_error_; }
  // From now on the gauge named `gauge` is loaded from `file` (any path), under its own name,
  // wherever a load or a panel configuration names it: another build of the same gauge.
  void use_gauge_file(const std::string& gauge, std::filesystem::path file) { gauge_files_[gauge] = std::move(file); }
  // Loads the gauges a panel configuration file names, window by window, each into its
  // window's identifier with its parameter string; those it cannot load are named with why.
  PanelLoad load_panel(const std::filesystem::path& file);

  // Pre-install, post-install and pre-initialise for every loaded gauge, in that order.
  void start();
  // Runs `updates` simulator updates: pre-update, every element, pre-draw.
  void tick(int updates = 1);
  // Runs updates until `done` holds or `limit` updates have passed; true when it held.
  bool tick_until(const std::function<bool()>& done, int limit);
  // A panel reload: pre-kill, then the start-up services again, with the modules kept loaded.
  void reload_panel();
  // Pre-kill for every gauge, then the modules are unloaded.
  void unload();

  std::uint64_t now() const { return now_; }
  double seconds() const { return static_cast<double>(now_) / kUpdatesPerSecond; }

  // The pilot clicks in a gauge's window at (x, y) of its background picture.
  // True when a mouse area took the click.
  bool click(const std::string& gauge, int x, int y, abi::u32 flags = abi::kMouseLeftSingle);

  // A key event from the simulator's own controls (the pilot's keyboard or lever), recorded and
  // acted on as one a gauge triggers.
  void key_event(abi::u32 event, abi::u32 value = 0) { perform_key_event(event, value); }

  // Simulator values.
  void set_token(abi::u32 token, double value);
  double token(abi::u32 token) const;
  AircraftModel& aircraft() { return aircraft_; }

  // Shared crew variables, as their owners keep them.
  std::optional<abi::i32> variable(const std::string& name) const;
  bool set_variable(const std::string& name, abi::i32 value);

  // Panel windows.
  bool window_open(abi::u32 window) const;
  void set_window_open(abi::u32 window, bool open);
  abi::u32 window_of(const std::string& gauge) const;

  // Gauges.
  bool loaded(const std::string& gauge) const;
  std::vector<std::string> gauges() const;
  std::vector<ElementView> elements(const std::string& gauge) const;
  const abi::GaugeHeader* header(const std::string& gauge) const;
  // The gauge's own mouse areas, for checking its declaration; the pilot clicks by position.
  std::vector<abi::MouseRect> mouse_areas(const std::string& gauge) const;

  // What happened, in order.
  const std::deque<Event>& transcript() const { return transcript_; }
  std::vector<Event> events(EventKind kind) const;
  // Registrations (true) and unregistrations (false) of shared variables, in order.
  struct VariableChange {
    std::string module;
    std::string name;
    bool registered;
  };
  const std::vector<VariableChange>& variable_log() const { return variable_log_; }
  // Faults the crew made, e.g. a phrase outside the phrase library.
  const std::vector<std::string>& faults() const { return faults_; }
  SoundModel& sound() { return sound_; }
  // The keyboard and joystick the answer-button gauge reads (natively, through the input stand-in).
  InputDevices& input() { return input_; }
  // The pilot's microphone the voice answers record from (natively, through the stand-in).
  Microphone& microphone() { return microphone_; }

  // Reactions of the simulator to key events and of the aircraft to commands, after recording.
  void on_key_event(std::function<void(abi::u32 event, abi::u32 value)> reaction);
  void on_command(std::function<void(abi::i32 code, abi::i32 value)> reaction);

  // The stand-in aircraft's behaviours by name ("tug", "engines"...): switched off, it leaves
  // its tokens and fields to the test or scenario. False when there is none of that name.
  bool set_behaviour(const std::string& name, bool on);
  bool behaviour_on(const std::string& name) const;
  std::vector<std::string> behaviours() const;
  // The behaviour of that name, switched on or off; null when there is none.
  AircraftBehaviour* behaviour(const std::string& name);

  // What the gauges call in the host: panel services, the stand-in libraries, the loader.
  struct Services;

 private:
  struct Module;
  struct Library;
  // Code run on behalf of a gauge, on the update thread: the services it calls are its, and
  // what module code allocates is counted.
  class Running {
   public:
    enum Code { kModuleCode, kHostCode };
    Running(Host& host, Module* gauge, Code code = kModuleCode)
        : host_(host), saved_gauge_(host.current_), saved_in_module_(calls::in_module) {
      host_.current_ = gauge;
      calls::in_module = code == kModuleCode;
    }
    ~Running() {
      host_.current_ = saved_gauge_;
      calls::in_module = saved_in_module_;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    Host& host_;
    Module* saved_gauge_;
    bool saved_in_module_;
  };

  template <class Hooks>
  std::unique_ptr<Library> open_standin(const std::string& name, const char* entry, const Hooks* hooks,
                                        std::string& error);
  Module* find(const std::string& gauge) const;
  void call_service(Module& m, abi::u32 service);
  void run_elements(abi::ElementHeader* first);
  void record(Event event);
  void perform_key_event(abi::u32 event, abi::u32 value);
  void fault(std::string text);
  void check_phrase(const char* path);
  // A read or command of the aircraft SDK by the gauge now running, whose session is not open,
  // is a fault.
  bool session_missing() const;
  // The running gauge loads and frees the sound library, and calls it: a call or a free by a
  // gauge that does not hold it is a fault.
  void* load_sound_library();
  int free_sound_library(void* library);
  void check_sound_hold(const char* what);
  std::filesystem::path sound_library_file() const;
  const std::string& current_module() const;

  Options options_;
  std::unique_ptr<Library> sdk_library_;
  std::unique_ptr<Library> input_library_;
  std::unique_ptr<Library> microphone_library_;
  std::unique_ptr<Library> loader_library_;  // natively: the stand-in of the Windows loader calls
  SoundLibraryHolds sound_holds_;
  LibraryNames library_names_;  // the gauges' GetModuleHandleA answers
  std::vector<std::unique_ptr<Module>> modules_;
  Module* current_ = nullptr;  // the gauge whose code runs
  std::mutex faults_mutex_;  // a call from another thread reports its fault from there
  std::uint64_t now_ = 0;
  bool started_ = false;

  std::map<std::string, std::filesystem::path> gauge_files_;
  TokenValues tokens_;
  std::map<std::string, abi::i32*> variables_;
  std::set<abi::u32> open_windows_;
  AircraftModel aircraft_;
  SoundModel sound_;
  InputDevices input_;
  Microphone microphone_;
  // Grows by one event at a time for a whole flight: in blocks, never moved.
  std::deque<Event> transcript_;
  std::vector<std::string> faults_;
  std::vector<VariableChange> variable_log_;
  std::string last_error_;
  std::vector<std::function<void(abi::u32, abi::u32)>> key_reactions_;
  std::vector<std::function<void(abi::i32, abi::i32)>> command_reactions_;
  struct Behaviour {
    std::unique_ptr<AircraftBehaviour> behaviour;
    bool on;
  };
  std::vector<Behaviour> behaviours_;
};

// True while the host is running code of a gauge module (for counting what a module allocates).
// Only the update thread runs gauge code: a gauge's own thread (the voice answers' listener) is
// never in it, and never reads the update thread's flag.
inline bool in_module_code() { return calls::update_thread && calls::in_module; }

}  // namespace talvorn::host
