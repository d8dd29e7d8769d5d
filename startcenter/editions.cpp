// The Start Center's tables: the tabs, the four editions, the flight data files, the key and
// joystick lists.
#include "startcenter/editions.h"

#include "install_layout.h"
#include "paneltools/panel_text.h"

namespace talvorn::startcenter {

// Each row ties a tab to its two strings. The array size is fixed at 9: a row too many does not
// compile, but a row removed without lowering the size leaves an empty one at the end.
const std::array<TabTable, 9> kTabs = {{
    {Tab::news, "tabNews", "Talvorn News"},
    {Tab::a320, "tabFeelThereA320", "FeelThere A320"},
    {Tab::b767, "tab767", "Level-D 767"},
    {Tab::b747, "tab747", "FSX 747"},
    {Tab::c172, "tabFSXC172", "FSX C172"},
    {Tab::weather, "tabWX", "Weather"},
    {Tab::avsim, "tabAvsimFeed", "AVSIM"},
    {Tab::civil_aviation, "tabCivAviation", "Civil Aviation"},
    {Tab::military_aviation, "tabMilAviation", "Military Aviation"},
}};

// Tabs without an edition, such as weather, give nullopt, so test the result before asking
// edition_table for a row.
std::optional<Edition> edition_of(Tab tab) {
  switch (tab) {
    case Tab::a320: return Edition::a320;
    case Tab::b767: return Edition::b767;
    case Tab::b747: return Edition::b747;
    case Tab::c172: return Edition::c172;
    // A new edition's tab needs its own case above; the default would take it for a plain tab,
    // with no compiler warning about the unhandled value.
    default: return std::nullopt;
  }
}

namespace {

// The two hints differ only in the blanks after the first sentence: two here, for the A320 and the
// 767, and one in the next, for the 747 and the C172. Merging them would change the text of two
// tabs.
constexpr std::string_view kSoundHint =
    "Restores updated Gaugesound.dll.  Other addons may overwrite this required\r\n"
    "Gaugesound.dll, resulting in a CTD when you try to load Talvorn";
constexpr std::string_view kSoundHintOneBlank =
    "Restores updated Gaugesound.dll. Other addons may overwrite this required\r\n"
    "Gaugesound.dll, resulting in a CTD when you try to load Talvorn";

// In the order of Edition.
const std::array<EditionTable, 4> kEditionTables = {{
    {Edition::a320, "\\Gauges\\talvorn\\A320F\\lumia0.gau",
     "Talvorn FeelThere A320 Edition not detected, functions on this tab will be INOP.",
     " and Talvorn FeelThere A320",
     {{{"\\SimObjects\\Airplanes\\feelThere PIC A320\\panel\\panel.cfg",
        "\\Talvorn\\A320 FeelThere Edition\\Panel Config\\feelThere PIC A320\\panel\\panel.cfg"},
       {"\\SimObjects\\Airplanes\\feelThere PIC A320IAE\\panel\\panel.cfg",
        "\\Talvorn\\A320 FeelThere Edition\\Panel Config\\feelThere PIC A320IAE\\panel\\panel.cfg"}}},
     "lbPanelCfgStatA320F", "btnRestoreFeelThereA320PnlCfgs",
     "Restore Original\r\nFeelThere A320\r\nPanel Config File",
     "Set Panel Config File\r\nfor Talvorn\r\nFeelThere A320",
     "The files being backed up and restored are in the folders:\r\n\r\n"
     "FSX\\SimObjects\\Airplanes\\feelThere PIC A320\\panel\\\r\n"
     "FSX\\SimObjects\\Airplanes\\feelThere PIC A320IAE\\panel\\",
     "btnRestoreFeelThereA320GauSnd",
     "\\Talvorn\\A320 FeelThere Edition\\Talvorn Custom Gaugesound.dll\\GaugeSound.dll",
     "Talvorn FeelThere A320", kSoundHint, "btnFeelThereA320Manual",
     "View Talvorn\r\nFeelThere A320\r\nEdition Manual",
     "\\Talvorn\\A320 FeelThere Edition\\TalvornA320FT Main Ops.pdf", "FeelThere A320"},
    {Edition::b767, layout::kHubGauge,
     "Talvorn Level-D 767 Edition not detected, functions on this tab will be INOP.",
     ", LVLD 767 and Talvorn 767",
     {{{layout::kAircraftPanel, layout::kCrewPanel}, {}}},
     "lbPanelCfgStat", "btnToggle767PanelCfg", "Restore Original Level-D\r\nPanel Config Files",
     "Set Panel Config Files\r\nfor Talvorn 767",
     "These files being backed up and restored are in the folder:\r\n\r\n"
     "FSX\\SimObjects\\Airplanes\\LVLD_B763\\Panel\\",
     "btnCopyGauDll767", layout::kSoundLibraryCopy, "Talvorn 767", kSoundHint, "btnDocs",
     "View the Talvorn\r\nLVLD 767 Edition PDF", layout::kManual, "LVLD 767"},
    {Edition::b747, "\\Gauges\\talvorn\\747D\\sovun3.gau",
     "Talvorn Default 747 Edition not detected, functions on this tab will be INOP.",
     ", FSX 747 and Talvorn 747",
     {{{"\\SimObjects\\Airplanes\\b747_400\\panel\\panel.cfg",
        "\\Talvorn\\Default 747 Edition\\Panel Config\\panel.cfg"},
       {}}},
     "lbPanelCfgStat747", "btnToggle747PanelCfg", "Restore Original FSX\r\n747 Panel Config File",
     "Set Panel Config File\r\nfor Talvorn 747",
     "This file being backed up and restored is in the folder:\r\n\r\n"
     "FSX\\SimObjects\\Airplanes\\b747_400\\panel\\",
     "btnCopyGauDll747",
     "\\Talvorn\\Default 747 Edition\\Talvorn Custom GaugeSound.dll\\GaugeSound.dll", "Talvorn 747",
     kSoundHintOneBlank, "btn747Doc", "View Talvorn FSX\r\nDefault 747 Edition Manual",
     "\\Talvorn\\Default 747 Edition\\Talvorn747D.pdf", "FSX Default 747"},
    {Edition::c172, "\\Gauges\\talvorn\\172\\rakte1.gau",
     "Talvorn Default C172 Edition not detected, functions on this tab will be INOP.", "",
     {{{"\\SimObjects\\Airplanes\\C172\\panel\\panel.cfg", ""}, {}}},
     "lbPanelCfgStatC172", "btnToggleC172PanelCfg", "Restore Original FSX\r\nC172 Panel Config Files",
     "Set Panel Config Files\r\nfor Talvorn C172",
     "The files being backed up and restored are in these folders:\r\n\r\n"
     "FSX\\SimObjects\\Airplanes\\C172\\panel\\\r\n"
     "FSX\\SimObjects\\Airplanes\\C172\\panel.G1000\\",
     "btnCopyGauDllC172", "\\Talvorn\\C172 Edition\\Talvorn Custom GaugeSound.dll\\GaugeSound.dll",
     "Talvorn C172", kSoundHintOneBlank, "btnC172Doc", "View Talvorn FSX\r\nDefault C172 Edition Manual",
     "\\Talvorn\\C172 Edition\\TalvornC172.pdf", "FSX Default C172"},
}};

const FlightDataTable kFlightData747{
    Edition::b747,
    "\\Talvorn\\Default 747 Edition\\talvorn747.ini",
    {{"PILOT", "Name"}, {"DEP", "Dep Arpt"}, {"ARR", "Arr Arpt"}, {"SID", "SID"}, {"ACREG", "A/C Reg"},
     {"CALLSIGN", "Callsign"}, {"IALT", "Initial Alt"}, {"DEPTIME", "Sked Dep Time"}, {"DEPFREQ", "Dep Freq"}}};
// The pilot and the two airports are shared with the 747's table; the runways are found only here.
// This file lies in the Start Center's folder, not in the edition's as the 747's does, so the path
// cannot be derived from the edition.
const FlightDataTable kFlightDataA320{
    Edition::a320,
    "\\Talvorn\\Start Center\\A320F.ini",
    {{"PILOT", "Name"}, {"DEP", "Dep Arpt"}, {"ARR", "Arr Arpt"}, {"DEPRWY", "Dep Rwy"}, {"ARRRWY", "Arr Rwy"}}};

// DirectInput's keyboard scan codes, in the lists' order.
constexpr std::array<KeyItem, kKeyItems> kKeys = {{
    {"NONE", 0x00}, {"ESCAPE", 0x01}, {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06},
    {"6", 0x07}, {"7", 0x08}, {"8", 0x09}, {"9", 0x0A}, {"0", 0x0B}, {"MINUS", 0x0C}, {"EQUALS", 0x0D},
    {"BACK", 0x0E}, {"TAB", 0x0F}, {"Q", 0x10}, {"W", 0x11}, {"E", 0x12}, {"R", 0x13}, {"T", 0x14},
    {"Y", 0x15}, {"U", 0x16}, {"I", 0x17}, {"O", 0x18}, {"P", 0x19}, {"LBRACKET", 0x1A},
    {"RBRACKET", 0x1B}, {"RETURN", 0x1C}, {"LCONTROL", 0x1D}, {"A", 0x1E}, {"S", 0x1F}, {"D", 0x20},
    {"F", 0x21}, {"G", 0x22}, {"H", 0x23}, {"J", 0x24}, {"K", 0x25}, {"L", 0x26}, {"SEMICOLON", 0x27},
    {"APOSTROPHE", 0x28}, {"GRAVE", 0x29}, {"LSHIFT", 0x2A}, {"BACKSLASH", 0x2B}, {"Z", 0x2C},
    {"X", 0x2D}, {"C", 0x2E}, {"V", 0x2F}, {"B", 0x30}, {"N", 0x31}, {"M", 0x32}, {"COMMA", 0x33},
    {"PERIOD", 0x34}, {"SLASH", 0x35}, {"RSHIFT", 0x36}, {"MULTIPLY", 0x37}, {"LMENU", 0x38},
    {"SPACE", 0x39}, {"CAPITAL", 0x3A}, {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E},
    {"F5", 0x3F}, {"F6", 0x40}, {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44},
    {"NUMLOCK", 0x45}, {"SCROLL", 0x46}, {"NUMPAD7", 0x47}, {"NUMPAD8", 0x48}, {"NUMPAD9", 0x49},
    {"SUBTRACT", 0x4A}, {"NUMPAD4", 0x4B}, {"NUMPAD5", 0x4C}, {"NUMPAD6", 0x4D}, {"ADD", 0x4E},
    {"NUMPAD1", 0x4F}, {"NUMPAD2", 0x50}, {"NUMPAD3", 0x51}, {"NUMPAD0", 0x52}, {"DECIMAL", 0x53},
    {"F11", 0x57}, {"F12", 0x58}, {"F13", 0x64}, {"F14", 0x65}, {"F15", 0x66}, {"KANA", 0x70},
    {"CONVERT", 0x79}, {"NOCONVERT", 0x7B}, {"YEN", 0x7D}, {"NUMPADEQUALS", 0x8D},
    {"CIRCUMFLEX", 0x90}, {"AT", 0x91}, {"COLON", 0x92}, {"UNDERLINE", 0x93}, {"KANJI", 0x94},
    {"STOP", 0x95}, {"AX", 0x96}, {"UNLABELED", 0x97}, {"NUMPADENTER", 0x9C}, {"RCONTROL", 0x9D},
    {"NUMPADCOMMA", 0xB3}, {"DIVIDE", 0xB5}, {"SYSRQ", 0xB7}, {"RMENU", 0xB8}, {"HOME", 0xC7},
    {"UP", 0xC8}, {"PRIOR", 0xC9}, {"LEFT", 0xCB}, {"RIGHT", 0xCD}, {"END", 0xCF}, {"DOWN", 0xD0},
    {"NEXT", 0xD1}, {"INSERT", 0xD2}, {"DELETE", 0xD3}, {"LWIN", 0xDB}, {"RWIN", 0xDC},
    {"APPS", 0xDD}, {"BACKSPACE", 0x0E}, {"NUMPADSTAR", 0x37}, {"LALT", 0x38}, {"CAPSLOCK", 0x3A},
    {"NUMPADMINUS", 0x4A}, {"NUMPADPLUS", 0x4E}, {"NUMPADPERIOD", 0x53}, {"NUMPADSLASH", 0xB5},
    {"RALT", 0xB8}, {"UPARROW", 0xC8}, {"PGUP", 0xC9}, {"LEFTARROW", 0xCB}, {"RIGHTARROW", 0xCD},
    {"DOWNARROW", 0xD0}, {"PGDN", 0xD1},
}};

using L = KeyList;
// In the order of KeyTab.
const std::array<ButtonTabTable, 2> kButtonTabs = {{
    {KeyTab::b767,
     {"cbGreenBtn767", "cbRedBtn767", "cbGreenJoy767", "cbRedJoy767"},
     "btnSaveJoyBtnCfg767", "btnRestoreJoyBtnCfg767",
     Edition::b767,
     {std::nullopt, panelswitch::kAnswerButtonGauge},
     "talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3",
     "Level-D 767",
     {L::green_joystick, L::red_joystick, L::green_key, L::red_key}},
    {KeyTab::a320,
     {"cbGreenBtn", "cbRedBtn", "cbGreenJoy", "cbRedJoy"},
     "btnSaveJoyBtnCfg", "btnRestoreJoyBtnCfg",
     Edition::a320,
     {1, "talvorn\\A320F\\pelto0!pelto0"},
     "talvorn\\A320F\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3",
     "PIC A320",
     {L::green_key, L::red_key, L::green_joystick, L::red_joystick}},
}};

}  // namespace

// The enumerator is the row number, unchecked, so the rows must stay in the order a320, b767,
// b747, c172; a row moved alone would hand out another edition's paths. Only the A320 fills both
// panel pairs. The others leave the second empty, and restore_buttons skips a pair without an
// aircraft path. The paths begin with a backslash, so joining one to a folder with
// std::filesystem's `/` on Windows would keep just the drive: C:\FSX and \Gauges give C:\Gauges.
const EditionTable& edition_table(Edition edition) { return kEditionTables[static_cast<std::size_t>(edition)]; }

// Flight data exists for the A320 and the 747 alone. Any edition but a320 gets the 747's table, so
// callers must not ask for the 767 or the C172.
const FlightDataTable& flight_data_table(Edition edition) {
  return edition == Edition::a320 ? kFlightDataA320 : kFlightData747;
}

// A key's position in this array is what store_positions saves, so new keys belong at the end: a
// row inserted earlier would change the meaning of saved settings. Position and code agree up to
// DECIMAL (83, 0x53) and then part: F11 is position 84 with code 0x57. From BACKSPACE on, each row
// is a second name for an earlier code. SUBTRACT and NUMPADMINUS are both 0x4A, which is why
// save_buttons compares codes as well as positions.
const std::array<KeyItem, kKeyItems>& key_items() { return kKeys; }

// Positions count from 0 and the names from 1: position 2 reads "Joystick Button 3" here, while
// chosen_code writes it as GBUTTON2. A position of -1, no choice, must be caught by the caller.
std::string joystick_item(int position) { return "Joystick Button " + std::to_string(position + 1); }

// The rows run b767, a320, the reverse of those two in kEditionTables, so go from a tab to its
// edition through the row's `edition` and not through the index. restore_buttons writes the row's
// default entry into the panel and saves kDefaultPositions beside it, so the two must describe one
// choice: codes 0x4A and 0x4E are positions 74 and 78 in the key list, with joystick positions 2
// and 3.
const ButtonTabTable& button_tab_table(KeyTab tab) { return kButtonTabs[static_cast<std::size_t>(tab)]; }

// The name is also the key under which the list's position is saved, by store_positions, and read
// back, by saved_answer_parameters. Renaming a list would therefore lose the pilot's saved choice.
// The b767 tab's green_joystick, for instance, is "cbGreenJoy767".
std::string_view list_name(KeyTab tab, KeyList list) {
  // `lists` is indexed by KeyList, whereas the row's `order` only sets the sequence in which the
  // positions are written; the 767 puts its joystick lists first, the A320 its keys.
  return button_tab_table(tab).lists[static_cast<std::size_t>(list)];
}

}  // namespace talvorn::startcenter
