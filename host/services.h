// What the gauges call in the host: the panel-service table (panel_services.cpp), the sound
// library stand-in (sound_services.cpp), the aircraft SDK stand-in (aircraft_services.cpp) and
// the loader calls for the sound library (loader_services.cpp). Private to the host.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "host/module_library.h"
#include "host/standins/standin_hooks.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace talvorn::host {

// The last result of an element's callback: a slider's position, an icon's picture index.
struct ElementResult {
  const abi::ElementHeader* element;
  double value;
};

// The gauge whose code the host runs now; the services a gauge calls are served on its behalf.
struct Host::Module {
  std::string name;
  std::string parameters;
  abi::u32 window = 0;
  SharedLibrary library;
  abi::ImportEntry* imports = nullptr;
  abi::ModuleLinkage* linkage = nullptr;
  abi::GaugeHeader* header = nullptr;
  // The last result of each element's callback, in chain order.
  std::vector<ElementResult> results;
  bool session = false;  // its aircraft SDK session is open
  int sound_holds = 0;   // loads of the sound library not yet freed
};

struct Host::Services {
  // Every call of a gauge into the host enters here: it leaves the gauge's code for the host's
  // own, and a call from another thread than the simulator's update thread is a fault that is
  // not served (gauge code runs on the update thread only).
  class Entry {
   public:
    // A call of the sound library is the calling gauge's, which must hold it.
    enum Served { kHost, kSoundLibrary };
    explicit Entry(const char* what, Served served = kHost)
        : host(*calls::current_host), refused_(!calls::update_thread), was_in_module_(calls::in_module) {
      if (refused_) {
        refuse(what);
        return;
      }
      calls::in_module = false;
      if (served == kSoundLibrary) host.check_sound_hold(what);
    }
    ~Entry() {
      if (!refused_) calls::in_module = was_in_module_;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    bool refused() const { return refused_; }
    // The simulator's update thread runs this code.
    static bool on_update_thread() { return calls::update_thread; }
    Host& host;

   private:
    void refuse(const char* what);
    bool refused_;
    bool was_in_module_;
  };

  // The one host whose services the gauges reach (null: none).
  static void serve(Host* host);
  static Host& host();

  // Panel services.
  static abi::i32 GAUGE_STDCALL is_panel_window_visible(abi::u32 window);
  static abi::i32 GAUGE_STDCALL trigger_key_event(abi::u32 event, abi::u32 value);
  static void GAUGE_STDCALL register_variable(abi::i32* variable, abi::u32 type, const char* name);
  static void GAUGE_STDCALL connect_variable(abi::TokenRecord* link, const char* name);
  static void GAUGE_STDCALL lookup_variable(abi::TokenRecord* record);
  static void GAUGE_STDCALL unregister_variable(const char* name);
  static void GAUGE_STDCALL element_update(abi::ElementHeader* first);
  static void* const* table();

  // The loader calls, for the sound library.
  static void* load_library(void*, const char* name);
  static void* find_library(void*, const char* name);
  static int free_library(void*, void* library);

  // The stand-in libraries' hooks into this host.
  static TalvornSoundHooks sound_hooks(Host& host);
  static TalvornAircraftHooks aircraft_hooks(Host& host);
  static TalvornLoaderHooks loader_hooks(Host& host);
#if defined(_WIN32)
  static HMODULE WINAPI win_load_library(LPCSTR name);
  static HMODULE WINAPI win_get_module_handle(LPCSTR name);
  static BOOL WINAPI win_free_library(HMODULE library);
#endif
};

}  // namespace talvorn::host
