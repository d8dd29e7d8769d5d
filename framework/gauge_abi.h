// The binary interface between the simulator and a gauge module: the module declaration, the
// gauge header, element definitions, the mouse rectangle list, the 28-byte token record and the
// panel-service table. The simulator and the modules agree on this layout byte for byte on the
// 32-bit Windows build; natively the same declarations serve the stand-in host.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define GAUGE_STDCALL __stdcall
#define GAUGE_CDECL __cdecl
#else
#define GAUGE_STDCALL
#define GAUGE_CDECL
#endif

namespace talvorn::abi {

using i32 = std::int32_t;
using u32 = std::uint32_t;

struct GaugeHeader;
struct ElementHeader;

// Service identifiers passed to the gauge callback.
enum Service : u32 {
  kPreInstall = 2,
  kPostInstall = 3,
  kPreInitialize = 4,
  kPreUpdate = 6,
  kPreDraw = 10,
  kPreKill = 12,
};

// Element kinds.
enum ElementKind : u32 { kStaticPicture = 0, kText = 2, kSlider = 3, kIcon = 4 };

// Bits of an element's state word that the modules change.
inline constexpr u32 kHidden = 0x40000000;
inline constexpr u32 kBright = 0x4;

inline constexpr u32 kImageFlags = 0x83;       // draw flags of every element
inline constexpr u32 kTextLayout = 0x4240;     // layout word of every text element
inline constexpr u32 kCharsetAnsi = 1;
inline constexpr u32 kIconSwitchKind = 3;
inline constexpr u32 kNamedVariableType = 19;  // type code of every shared crew variable
inline constexpr u32 kHeaderVersion = 0x320;
inline constexpr u32 kModuleId = 0x13;
inline constexpr u32 kCrewModuleVersion = 0x800;
inline constexpr u32 kInputModuleVersion = 0x900;
inline constexpr u32 kImportPanelTable = 0x0000000F;

// Panel window events and the two window-less identifiers of the crew.
inline constexpr u32 kEventOpenWindow = 66507;   // 0x103CB, value: window identifier
inline constexpr u32 kEventCloseWindow = 66508;  // 0x103CC

// A simulator value by token number, or (same shape) the link to a shared crew variable.
#pragma pack(push, 4)
struct TokenRecord {
  u32 id;            // token identifier; 0 = looked up, never read
  void* value;       // host's value; for a named-variable link: the owner's 32-bit integer
  u32 type;
  double current;    // present value, as a 64-bit float
  double previous;
};
#pragma pack(pop)

using ElementCallback = double(GAUGE_STDCALL*)(ElementHeader*);

// Every element definition starts with this header.
struct ElementHeader {
  u32 kind;
  i32 resource;                     // bitmap resource; -1 for text
  i32 x, y;                         // position in the background's pixels
  GaugeHeader* gauge;
  ElementHeader* const* next_list;  // one element (the following one) then null; null at the end
  const void* failure_list;         // always an empty list
  u32 image_flags;                  // kImageFlags
  u32 state;                        // kHidden | kBright, shared by host and callbacks
  u32 source_token;                 // 0: none; else the host keeps source_value current
  double source_value;
};

struct StaticPictureElement {
  ElementHeader h;
  ElementHeader* next_slot[2];
};

inline constexpr std::size_t kTextCapacity = 96;

struct TextElement {
  ElementHeader h;
  i32 width, height;
  u32 colour;          // Windows RGB value
  char font[32];
  i32 weight;
  u32 charset;
  u32 layout;
  ElementCallback callback;  // writes `text`, returns 0
  char text[kTextCapacity];
  ElementHeader* next_slot[2];
};

struct SliderElement {
  ElementHeader h;
  ElementCallback x_callback;  // return the element's own source value: the picture stays put
  ElementCallback y_callback;
  double x_scale;  // pixels the picture moves per unit of its x value (drawn at x + x_scale * value)
  ElementHeader* next_slot[2];
};

struct IconElement {
  ElementHeader h;
  i32 picture_count;   // pictures are resource, resource + 1, ...
  u32 switch_kind;     // kIconSwitchKind
  ElementCallback callback;  // returns the index of the picture to show
  ElementHeader* next_slot[2];
};

// Mouse rectangle list.
enum MouseEntryType : u32 { kMouseEnd = 0, kMouseParent = 1, kMouseChild = 2, kMouseEndParent = 3 };
inline constexpr u32 kMouseLeftSingle = 0x20000000;
inline constexpr u32 kMouseRightSingle = 0x80000000;
inline constexpr u32 kMouseLeftRelease = 0x00020000;  // the left button let go; a left single is its press
inline constexpr i32 kCursorNone = -1;
inline constexpr i32 kCursorHand = 5;

struct MousePosition {
  i32 x, y;
};
using MouseHandler = i32(GAUGE_STDCALL*)(const MousePosition*, u32 flags);

struct MouseRect {
  u32 type;
  i32 x, y, width, height;
  i32 cursor;
  u32 help_id;
  u32 flags;
  u32 event_id;
  MouseHandler handler;
  void* user_data;
};

// Gauge header routines. Crew modules leave them null so that the host's own element handling
// applies; the input gauge hands its first element to the host's element routines.
using GaugeCallback = void(GAUGE_STDCALL*)(GaugeHeader*, u32 service, u32 extra);
using GaugeRoutine = void(GAUGE_STDCALL*)(GaugeHeader*);
using GaugeRoutineArg = void(GAUGE_STDCALL*)(GaugeHeader*, std::uintptr_t);

struct GaugeHeader {
  u32 version;
  const char* name;
  ElementHeader* const* element_list;  // one entry: the root element
  GaugeRoutine query;
  GaugeRoutineArg install;
  GaugeRoutine initialize;
  GaugeRoutine update;
  GaugeRoutineArg generate;
  GaugeRoutine draw;
  GaugeRoutine kill;
  u32 reserved;
  u32 size_x;   // 100
  u32 size_y;
  const MouseRect* mouse_list;
  GaugeCallback callback;
  u32 user_data;
  const char* parameters;  // the panel entry's parameter string, filled by the host before service 4
  u32 flags;
};

using ModuleRoutine = void(GAUGE_STDCALL*)();

struct ModuleLinkage {
  u32 module_id;
  ModuleRoutine initialize;
  ModuleRoutine deinitialize;
  u32 flags;
  u32 priority;
  u32 version;
  GaugeHeader* gauges[2];  // one gauge, then null
};

struct ImportEntry {
  u32 id;
  void* const* table;  // filled by the host: its panel-service table
};

// Panel-service table: entries by byte offset on the 32-bit build. The index is the offset
// divided by four, so the same code indexes the table natively with 8-byte pointers.
enum ServiceOffset : u32 {
  kIsPanelWindowVisible = 0x2c,
  kElementQuery = 0x60,
  kElementInstall = 0x64,
  kElementInitialize = 0x68,
  kElementUpdate = 0x6c,
  kElementGenerate = 0x70,
  kElementDraw = 0x74,
  kElementKill = 0x7c,
  kTriggerKeyEvent = 0x90,
  kRegisterVariable = 0x94,
  kConnectVariable = 0x9c,
  kLookupVariable = 0xa0,
  kUnregisterVariable = 0xa4,
};
inline constexpr std::size_t kServiceTableSlots = 48;
constexpr std::size_t service_slot(ServiceOffset offset) { return offset / 4; }

using IsPanelWindowVisibleFn = i32(GAUGE_STDCALL*)(u32 window);
using ElementRoutineFn = void(GAUGE_STDCALL*)(ElementHeader*);
using ElementRoutineArgFn = void(GAUGE_STDCALL*)(ElementHeader*, std::uintptr_t);
using TriggerKeyEventFn = i32(GAUGE_STDCALL*)(u32 event, u32 value);
using RegisterVariableFn = void(GAUGE_STDCALL*)(i32* variable, u32 type, const char* name);
using ConnectVariableFn = void(GAUGE_STDCALL*)(TokenRecord* link, const char* name);
using LookupVariableFn = void(GAUGE_STDCALL*)(TokenRecord* record);
using UnregisterVariableFn = void(GAUGE_STDCALL*)(const char* name);

// Sound library entry points (C calling convention).
using GaugePlaySoundFn = i32(GAUGE_CDECL*)(const char* path, const char* name, i32 loop);
using GaugeStopSoundFn = i32(GAUGE_CDECL*)(const char* name);
using TerminateSoundsFn = i32(GAUGE_CDECL*)();
using PlaySoundGroupFn = i32(GAUGE_CDECL*)(const char* group);
using DeleteSoundGroupFn = i32(GAUGE_CDECL*)(const char* group);
using AddSoundToGroupFn = i32(GAUGE_CDECL*)(const char* path, const char* group);
using PlayingSoundStatusFn = i32(GAUGE_CDECL*)();
using SetSoundStatusZeroFn = i32(GAUGE_CDECL*)();

// Aircraft SDK.
inline constexpr std::size_t kAircraftRecordSize = 1728;

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(TokenRecord) == 28);
static_assert(offsetof(TokenRecord, current) == 12 && offsetof(TokenRecord, previous) == 20);
static_assert(sizeof(void*) == 4);
static_assert(sizeof(ImportEntry) == 8);
static_assert(sizeof(MouseRect) == 44);
static_assert(offsetof(ModuleLinkage, version) == 20 && offsetof(ModuleLinkage, gauges) == 24);
static_assert(service_slot(kIsPanelWindowVisible) * sizeof(void*) == 0x2c);
static_assert(service_slot(kElementQuery) * sizeof(void*) == 0x60);
static_assert(service_slot(kElementKill) * sizeof(void*) == 0x7c);
static_assert(service_slot(kTriggerKeyEvent) * sizeof(void*) == 0x90);
static_assert(service_slot(kRegisterVariable) * sizeof(void*) == 0x94);
static_assert(service_slot(kConnectVariable) * sizeof(void*) == 0x9c);
static_assert(service_slot(kLookupVariable) * sizeof(void*) == 0xa0);
static_assert(service_slot(kUnregisterVariable) * sizeof(void*) == 0xa4);
#endif
static_assert(service_slot(kUnregisterVariable) < kServiceTableSlots);

}  // namespace talvorn::abi

// The SDK's three calls, linked at load time by the modules that use the aircraft.
extern "C" {
#if defined(_WIN32)
#define LVLDSDK_API __declspec(dllimport)
#else
#define LVLDSDK_API
#endif
#ifndef LVLDSDK_BUILD
LVLDSDK_API int GAUGE_CDECL LVLDSession(int a, int b);
LVLDSDK_API void GAUGE_CDECL ReadLVLDData(void* record);
LVLDSDK_API void GAUGE_CDECL SendLVLDCommand(int code, int value);
#endif
}
