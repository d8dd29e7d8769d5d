// Start-up, the tabs, the clock and the flight data of the 747 and the A320.
#include <cctype>
#include <cstdio>

#include "startcenter/editions.h"
#include "startcenter/messages.h"
#include "startcenter/profile.h"

namespace talvorn::startcenter {

namespace {

constexpr std::string_view kMain = "Main";
constexpr std::string_view kFlightDataSection = "Talvorn Data";

// The pages of the browser tabs. The settings may name others for three of them.
constexpr std::string_view kNewsPage = "https://www.talvorn.net/news/";
constexpr std::string_view kAvsimFeed = "https://www.avsim.com/forums/forum/4-avsim-news/";
constexpr std::string_view kWeatherMap = "https://aviationweather.gov/data/products/fax/F000_wafs_sigwx_hi_a.gif";
constexpr std::string_view kCivilNews = "https://www.flightglobal.com/news";
constexpr std::string_view kMilitaryNews = "https://www.defensenews.com/arc/outboundfeeds/rss/category/air/?outputType=xml";

bool web_address(std::string_view text) {
  auto starts = [&](std::string_view prefix) {
    if (text.size() <= prefix.size()) return false;
    // Only the text is lowered, so the prefixes passed in must be lower case. The cast matters
    // because tolower is undefined for negative values, which bytes above 127 can be as plain
    // char.
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
  };
  return (starts("http://") || starts("https://")) && text.find_first_of(" \t\"<>") == std::string_view::npos;
}

// An empty folder means that no simulator was found; it counts as not installed and nothing is
// looked up on disk.
bool installed(const fs::path& simulator, Edition edition) {
  return !simulator.empty() && panelswitch::is_there(panelswitch::join(simulator, edition_table(edition).detection_file));
}

}  // namespace

StartCenter::StartCenter(Platform& platform, fs::path program) : platform_(platform), program_(std::move(program)) {}

std::string StartCenter::splash_text() {
  const int hour = platform_.local_time().hour;
  // Hours 0 to 11 are morning, 12 to 17 afternoon and the rest evening, so 2 at night still gives
  // "Good Morning".
  const char* salutation = hour < 12 ? "Good Morning " : hour < 18 ? "Good Afternoon " : "Good Evening ";
  return std::string(salutation) + "Captain!";
}

Startup StartCenter::start() {
  Startup startup;
  const fs::path settings = settings_file(program_);
  // "Main" is only read: an empty value counts as absent.
  auto main_text = [&](std::string_view key, std::string_view fallback) {
    // The read gets "" as its default so that a missing key and an empty one look the same here;
    // the real fallback is put in afterwards and is not converted from ANSI.
    std::string value = platform_.from_ansi(read_profile_text(settings, kMain, key, ""));
    return value.empty() ? std::string(fallback) : value;
  };
  startup.title = main_text("Title", "Talvorn");
  startup.description = main_text("Desc", "The Premier Cockpit Environment for FSX!");

  const fs::path simulator = simulator_folder(platform_);
  for (Edition edition : kEditions) {
    const auto index = static_cast<std::size_t>(edition);
    startup.statuses[index] = panel_status(edition);
    startup.installed[index] = installed(simulator, edition);
  }
  for (auto [edition, data] : {std::pair{Edition::b747, &startup.b747}, std::pair{Edition::a320, &startup.a320}}) {
    const FlightDataTable& table = flight_data_table(edition);
    // One entry is pushed for each field even when there is no simulator or no such key. The data
    // therefore stays as long as table.fields, and save_flight_data can match values to keys by
    // index.
    for (const FlightDataField& field : table.fields) {
      std::string value;
      if (!simulator.empty())
        value = read_profile_text(panelswitch::join(simulator, table.file), kFlightDataSection, field.key, "");
      data->push_back(platform_.from_ansi(value));
    }
  }

  // The lists as last saved; then their select handlers, the A320 tab's first.
  for (KeyTab tab : {KeyTab::a320, KeyTab::b767}) {
    ListPositions& lists = startup.lists[static_cast<std::size_t>(tab)];
    for (KeyList list : button_tab_table(tab).order) {
      int& position = at(lists, list);
      // The position already in the lists is the default for a missing or non-numeric entry. A
      // number outside the list becomes -1: with five entries 0 to 4 stay, while 5 or -3 turn into
      // -1.
      position = read_profile_integer(settings, kButtonSettings, list_name(tab, list), position);
      if (position < 0 || position >= list_size(list)) position = -1;
      // The handler runs for -1 too, and at that moment only the lists earlier in the tab's order
      // hold their saved positions.
      select(tab, list, position);
    }
  }
  return startup;
}

std::string StartCenter::clock_text() {
  static constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                            "August", "September", "October", "November", "December"};
  const ClockTime t = platform_.utc_time();
  char text[80];
  // Weekdays count from 0 for Sunday, months from 1 for January: month 1 gives (1 + 11) % 12 = 0
  // and month 12 gives 11. The double remainder keeps the weekday index within 0 to 6 even for a
  // negative number, so -1 gives 6.
  std::snprintf(text, sizeof text, "%s, %d %s %d  %02d:%02d:%02d", kWeekdays[(t.weekday % 7 + 7) % 7], t.day,
                kMonths[(t.month + 11) % 12], t.year, t.hour, t.minute, t.second);
  return text;
}

// Returns the page to load for a browser tab, or nothing when the tab has none. An edition's tab
// returns nothing either way; it only shows a message when that edition is not detected.
std::optional<std::string> StartCenter::page_change(Tab tab) {
  const fs::path settings = settings_file(program_);
  // The settings are read again at each call, so a changed link takes effect without a restart. A
  // value that is not a web address, an empty one included, gives way to the built-in page.
  auto link = [&](std::string_view key, std::string_view fallback) {
    const std::string value = read_profile_text(settings, kMain, key, "");
    return web_address(value) ? value : std::string(fallback);
  };
  if (const std::optional<Edition> edition = edition_of(tab)) {
    if (!installed(simulator_folder(platform_), *edition))
      platform_.show(topmost(Message::Kind::information, std::string(edition_table(*edition).not_detected)));
    return std::nullopt;
  }
  switch (tab) {
    case Tab::weather: return link("WXLink", kWeatherMap);
    case Tab::news: return std::string(kNewsPage);
    case Tab::avsim: return std::string(kAvsimFeed);
    case Tab::civil_aviation: return link("CivNewsLink", kCivilNews);
    case Tab::military_aviation: return link("MilNewsLink", kMilitaryNews);
    default: return std::nullopt;
  }
}

void StartCenter::open_address(const std::string& address) {
  // The shell's open verb would also take a file path or a program, so the check has to come
  // first. Other text is dropped without a message.
  if (!web_address(address)) return;
  platform_.shell({"open", {}, address, "", {}, ShellRequest::Show::normal, false});
}

void StartCenter::save_flight_data(Edition edition, const FlightData& values) {
  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return;
  const FlightDataTable& table = flight_data_table(edition);
  const fs::path file = panelswitch::join(*simulator, table.file);
  if (edition == Edition::b747) {
    std::error_code error;
    // The folder is made on demand for the 747 only. create_directories sets no error when the
    // folder already exists, so an error here means that it could not be made.
    fs::create_directories(file.parent_path(), error);
    if (error) return tell_write_failed(platform_, program_, file, error);
  }
  ProfileValues written;
  // Values pair with keys by position. With three values for five fields the last two keys are
  // written empty, and surplus values are ignored.
  for (std::size_t i = 0; i < table.fields.size(); ++i)
    written.emplace_back(table.fields[i].key, platform_.to_ansi(i < values.size() ? values[i] : std::string()));
  if (std::error_code error = write_profile(file, kFlightDataSection, written))
    return tell_write_failed(platform_, program_, file, error);
  platform_.show(dialog(Message::Kind::information, edition == Edition::b747
                                                        ? "Your 747 Data has been saved!"
                                                        : "Your FeelThere A320 Data has been saved!"));
}

}  // namespace talvorn::startcenter
