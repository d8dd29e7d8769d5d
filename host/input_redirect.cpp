#include "host/input_redirect.h"

#if defined(_WIN32)
// Has to come before dinput.h, which chooses the interface versions it declares by this value.
#define DIRECTINPUT_VERSION 0x0800
#include <windows.h>
#include <dinput.h>
#include <dinputd.h>

#include <cstring>

#include "host/import_redirect.h"

namespace talvorn::host {
namespace {

using talvorn::input::devices::Instance;

// One table for all wrappers: they read it at each call, so a later redirect_input also changes
// where existing objects send theirs, including their final release.
const TalvornInputDriverTable* served = nullptr;

// These must equal, byte for byte, the identifiers that a gauge passes in, since same compares
// nothing else.
constexpr GUID kSystemKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID kDirectInput8W = {0xBF798031, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
constexpr GUID kJoyConfig8 = {0xEB0D7DFA, 0x1990, 0x4F27, {0xB4, 0xD6, 0xED, 0xF2, 0xEE, 0xC4, 0xA4, 0x4C}};
constexpr GUID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

bool same(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A DirectInput interface over one driver object, which the driver releases with the last
// reference. What the answer-button gauge never calls answers E_NOTIMPL.
template <class Interface>
class Served : public Interface {
 public:
  // Takes over the driver handle with a count of one, which belongs to whoever receives the new
  // object; creating code therefore does not call AddRef.
  explicit Served(void* handle) : handle_(handle) {}
  // The COM interfaces have no virtual destructor, and Release deletes through this class, so
  // without it the derived object would not be destroyed properly.
  virtual ~Served() = default;
  // Devices and the joystick configuration keep this version, which refuses even IUnknown;
  // DirectInput overrides it.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because the member is gone after `delete this`. The driver's object is
    // released first, while the handle can still be read.
    const ULONG left = --references_;
    if (left == 0) {
      served->release(served->host, handle_);
      delete this;
    }
    return left;
  }

 protected:
  void* handle_;

 private:
  ULONG references_ = 1;
};

// Serves keyboard and joystick alike; the driver tells them apart by the handle.
class Device final : public Served<IDirectInputDevice8W> {
 public:
  using Served::Served;
  HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override {
    // Only the size of the state reaches the driver. The format's list of objects and offsets is
    // not looked at, so the gauge must expect the driver's own layout.
    return served->set_data_format(served->host, handle_, format->dwDataSize);
  }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override {
    return served->set_cooperative_level(served->host, handle_, window, flags);
  }
  HRESULT STDMETHODCALLTYPE Acquire() override { return served->acquire(served->host, handle_); }
  HRESULT STDMETHODCALLTYPE Unacquire() override { return served->unacquire(served->host, handle_); }
  HRESULT STDMETHODCALLTYPE Poll() override { return served->poll(served->host, handle_); }
  HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID state) override {
    return served->read_state(served->host, handle_, size, state);
  }

  HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKW, LPVOID, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetProperty(REFGUID, LPDIPROPHEADER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetProperty(REFGUID, LPCDIPROPHEADER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetObjectInfo(LPDIDEVICEOBJECTINSTANCEW, DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDeviceInfo(LPDIDEVICEINSTANCEW) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID, LPCDIEFFECT, LPDIRECTINPUTEFFECT*, LPUNKNOWN) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKW, LPVOID, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEffectInfo(LPDIEFFECTINFOW, REFGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetForceFeedbackState(LPDWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Escape(LPDIEFFESCAPE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCWSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCWSTR, DWORD, LPDIFILEEFFECT, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BuildActionMap(LPDIACTIONFORMATW, LPCWSTR, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActionMap(LPDIACTIONFORMATW, LPCWSTR, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetImageInfo(LPDIDEVICEIMAGEINFOHEADERW) override { return E_NOTIMPL; }
};

class JoyConfig final : public Served<IDirectInputJoyConfig8> {
 public:
  using Served::Served;
  // Fills in nothing but the instance identifier, and that only on success; the other fields of
  // `config` keep what the caller had in them, and the flags are ignored.
  HRESULT STDMETHODCALLTYPE GetConfig(UINT index, LPDIJOYCONFIG config, DWORD) override {
    Instance instance;
    const HRESULT hr = served->configured_instance(served->host, handle_, index, &instance);
    // A plain byte copy, here and in the other places that turn one into the other: Instance must
    // keep the size and field order of a GUID.
    if (SUCCEEDED(hr)) std::memcpy(&config->guidInstance, &instance, sizeof instance);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Acquire() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unacquire() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SendNotify() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumTypes(LPVOID, LPVOID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(LPCWSTR, LPDIJOYTYPEINFO, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTypeInfo(LPCWSTR, LPCDIJOYTYPEINFO, DWORD, LPWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeleteType(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetConfig(UINT, LPCDIJOYCONFIG, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeleteConfig(UINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserValues(LPDIJOYUSERVALUES, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserValues(LPCDIJOYUSERVALUES, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddNewHardware(HWND, REFGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenTypeKey(LPCWSTR, DWORD, HKEY*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenAppStatusKey(HKEY*) override { return E_NOTIMPL; }
};

// Carries the gauge's own callback and context through the single context pointer that the
// driver's enumeration passes on.
struct Enumeration {
  LPDIENUMDEVICESCALLBACKW visit;
  LPVOID context;
};

int each_controller(const Instance* instance, void* context) {
  auto* e = static_cast<Enumeration*>(context);
  // Zeroed first, so the names and the device type that the driver does not supply read as empty.
  // The structure lives only for this one visit, so the gauge has to copy the identifier if it
  // wants to keep it.
  DIDEVICEINSTANCEW device = {};
  device.dwSize = sizeof device;
  std::memcpy(&device.guidInstance, instance, sizeof *instance);
  // Turns the gauge's answer into the driver's: 1 goes on to the next controller, 0 stops.
  return e->visit(&device, e->context) == DIENUM_CONTINUE ? 1 : 0;
}

class DirectInput final : public Served<IDirectInput8W> {
 public:
  using Served::Served;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    *out = nullptr;
    if (same(id, kJoyConfig8)) {
      void* config = nullptr;
      const HRESULT hr = served->get_joystick_config(served->host, handle_, &config);
      // A separate object with its own handle and count, so it is released on its own and cannot
      // be asked for the DirectInput interface again. When the driver refuses, `out` stays null
      // and the gauge gets the driver's code.
      if (SUCCEEDED(hr)) *out = static_cast<IDirectInputJoyConfig8*>(new JoyConfig(config));
      return hr;
    }
    if (same(id, kDirectInput8W) || same(id, kUnknown)) {
      // The caller now holds one more pointer to the same object and owes a Release for it.
      AddRef();
      *out = static_cast<IDirectInput8W*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID id, LPDIRECTINPUTDEVICE8W* out, LPUNKNOWN) override {
    *out = nullptr;
    void* device = nullptr;
    HRESULT hr;
    if (same(id, kSystemKeyboard)) {
      hr = served->create_keyboard(served->host, handle_, &device);
    } else {
      // Any identifier but the keyboard's is taken for a controller's. The driver does the
      // checking and refuses one it did not hand out.
      Instance instance;
      std::memcpy(&instance, &id, sizeof instance);
      hr = served->create_device(served->host, handle_, &instance, &device);
    }
    // A wrapper is made only around a handle the driver gave, so on failure there is nothing to
    // release and `out` is null.
    if (SUCCEEDED(hr)) *out = new Device(device);
    return hr;
  }
  // The device class and the flags are ignored: whatever the gauge asks for, it is shown the game
  // controllers. `e` can live on the stack because the driver makes its visits before it returns.
  HRESULT STDMETHODCALLTYPE EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKW visit, LPVOID context, DWORD) override {
    Enumeration e{visit, context};
    return served->enumerate_game_controllers(served->host, handle_, &each_controller, &e);
  }

  HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindDevice(REFGUID, LPCWSTR, LPGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCWSTR, LPDIACTIONFORMATW, LPDIENUMDEVICESBYSEMANTICSCBW, LPVOID,
                                                   DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSW, DWORD,
                                             LPVOID) override {
    return E_NOTIMPL;
  }
};

HRESULT WINAPI direct_input8_create(HINSTANCE, DWORD, REFIID id, LPVOID* out, LPUNKNOWN) {
  *out = nullptr;
  // Only the Unicode interface is served; a request for another one fails before the driver is
  // asked to create anything.
  if (!same(id, kDirectInput8W)) return E_NOINTERFACE;
  void* api = nullptr;
  const HRESULT hr = served->create(served->host, &api);
  // The cast comes before the conversion to void*, so that the pointer stored is the one to the
  // interface asked for.
  if (SUCCEEDED(hr)) *out = static_cast<IDirectInput8W*>(new DirectInput(api));
  return hr;
}

// The window title is ignored. The result is a token from the driver and no real window, fit to be
// handed back in SetCooperativeLevel but not for other Windows calls.
HWND WINAPI find_window(LPCSTR window_class, LPCSTR) {
  return static_cast<HWND>(served->find_window(served->host, window_class));
}

}  // namespace

void redirect_input(void* module, const TalvornInputDriverTable* driver) {
  // Set before any import is rewritten, because the replacement functions use it without a check.
  served = driver;
  const ImportRedirect direct_input[] = {{"DirectInput8Create", reinterpret_cast<void*>(&direct_input8_create)}};
  // A module that does not import DirectInput8Create by name is left with its own FindWindowA, so
  // its window searches still go to Windows.
  if (redirect_imports(module, "dinput8.dll", direct_input, 1) == 0) return;
  const ImportRedirect window[] = {{"FindWindowA", reinterpret_cast<void*>(&find_window)}};
  redirect_imports(module, "USER32.dll", window, 1);
}

}  // namespace talvorn::host

#else

namespace talvorn::host {
void redirect_input(void*, const TalvornInputDriverTable*) {}
}  // namespace talvorn::host

#endif
