// The destinations the captain can announce, by the index the crew keeps in `padest`: the name
// the page shows and the phrase that says it. The last entry is "no city".
#pragma once

#include <array>

#include "framework/module.h"

namespace talvorn::mivra22 {

// Pairs what the CITY display prints with what the cruise message says, so one index drives both
// and they can't drift apart. The index is kept in the shared variable `padest`; city() reads it
// and turns a value outside the table into kNoCity, which is why city_display() and
// build_and_say() can subscript kCities without a check of their own. set_city() steps the same
// index between 0 and kNoCity.
struct City {
  // Printed as it stands by city_display(); no entry is longer than 11 characters, some being
  // shortened to that, such as "Christchrch".
  const char* name;
  // Added to the cruise sentence after the schedule phrase and before the ride.
  Phrase phrase;
};

// Position is the key: `padest` holds only the index, and the number in each sound file's name
// equals its entry's position. Inserting or reordering entries changes what a stored index means,
// and cruise_message.cpp also names Houston by its position, 25, to choose a different schedule
// phrase. The order is only roughly alphabetical ("LA" follows "London"), so don't search it as a
// sorted list.
inline constexpr City kCities[] = {
    {"Amsterdam", "sound\\talvorn\\767\\city\\0.wav"},
    {"Athens", "sound\\talvorn\\767\\city\\1.wav"},
    {"Atlanta", "sound\\talvorn\\767\\city\\2.wav"},
    {"Auckland", "sound\\talvorn\\767\\city\\3.wav"},
    {"Bali", "sound\\talvorn\\767\\city\\4.wav"},
    {"Bangkok", "sound\\talvorn\\767\\city\\5.wav"},
    {"Berlin", "sound\\talvorn\\767\\city\\6.wav"},
    {"Boston", "sound\\talvorn\\767\\city\\7.wav"},
    {"Brisbane", "sound\\talvorn\\767\\city\\8.wav"},
    {"Brussels", "sound\\talvorn\\767\\city\\9.wav"},
    {"Bucharest", "sound\\talvorn\\767\\city\\10.wav"},
    {"Buenos", "sound\\talvorn\\767\\city\\11.wav"},
    {"Calgary", "sound\\talvorn\\767\\city\\12.wav"},
    {"Capetown", "sound\\talvorn\\767\\city\\13.wav"},
    {"Chicago", "sound\\talvorn\\767\\city\\14.wav"},
    {"Christchrch", "sound\\talvorn\\767\\city\\15.wav"},
    {"Cincinnati", "sound\\talvorn\\767\\city\\16.wav"},
    {"Cologne", "sound\\talvorn\\767\\city\\17.wav"},
    {"Copenhagen", "sound\\talvorn\\767\\city\\18.wav"},
    {"Curacao", "sound\\talvorn\\767\\city\\19.wav"},
    {"Denver", "sound\\talvorn\\767\\city\\20.wav"},
    {"Frankfurt", "sound\\talvorn\\767\\city\\21.wav"},
    {"Hamburg", "sound\\talvorn\\767\\city\\22.wav"},
    {"Hong Kong", "sound\\talvorn\\767\\city\\23.wav"},
    {"Honolulu", "sound\\talvorn\\767\\city\\24.wav"},
    {"Houston", "sound\\talvorn\\767\\city\\25.wav"},
    {"Istanbul", "sound\\talvorn\\767\\city\\26.wav"},
    {"Johannesbrg", "sound\\talvorn\\767\\city\\27.wav"},
    {"Kuala Lumpr", "sound\\talvorn\\767\\city\\28.wav"},
    {"Las Vegas", "sound\\talvorn\\767\\city\\29.wav"},
    {"Lisbon", "sound\\talvorn\\767\\city\\30.wav"},
    {"London", "sound\\talvorn\\767\\city\\31.wav"},
    {"LA", "sound\\talvorn\\767\\city\\32.wav"},
    {"Luxembourg", "sound\\talvorn\\767\\city\\33.wav"},
    {"Madrid", "sound\\talvorn\\767\\city\\34.wav"},
    {"Manchester", "sound\\talvorn\\767\\city\\35.wav"},
    {"Manila", "sound\\talvorn\\767\\city\\36.wav"},
    {"Melbourne", "sound\\talvorn\\767\\city\\37.wav"},
    {"Mexico City", "sound\\talvorn\\767\\city\\38.wav"},
    {"Miami", "sound\\talvorn\\767\\city\\39.wav"},
    {"Montreal", "sound\\talvorn\\767\\city\\40.wav"},
    {"Moscow", "sound\\talvorn\\767\\city\\41.wav"},
    {"Mumbai", "sound\\talvorn\\767\\city\\42.wav"},
    {"Munich", "sound\\talvorn\\767\\city\\43.wav"},
    {"New Delhi", "sound\\talvorn\\767\\city\\44.wav"},
    {"New York", "sound\\talvorn\\767\\city\\45.wav"},
    {"Oporto", "sound\\talvorn\\767\\city\\46.wav"},
    {"Osaka", "sound\\talvorn\\767\\city\\47.wav"},
    {"Oslo", "sound\\talvorn\\767\\city\\48.wav"},
    {"Paris", "sound\\talvorn\\767\\city\\49.wav"},
    {"Plaisance", "sound\\talvorn\\767\\city\\50.wav"},
    {"Portland", "sound\\talvorn\\767\\city\\51.wav"},
    {"Recife", "sound\\talvorn\\767\\city\\52.wav"},
    {"Reno", "sound\\talvorn\\767\\city\\53.wav"},
    {"Rio", "sound\\talvorn\\767\\city\\54.wav"},
    {"Rome", "sound\\talvorn\\767\\city\\55.wav"},
    {"St Denis", "sound\\talvorn\\767\\city\\56.wav"},
    {"SFO", "sound\\talvorn\\767\\city\\57.wav"},
    {"Sao Paolo", "sound\\talvorn\\767\\city\\58.wav"},
    {"Seattle", "sound\\talvorn\\767\\city\\59.wav"},
    {"Seoul", "sound\\talvorn\\767\\city\\60.wav"},
    {"Singapore", "sound\\talvorn\\767\\city\\61.wav"},
    {"St Maarten", "sound\\talvorn\\767\\city\\62.wav"},
    {"Stockholm", "sound\\talvorn\\767\\city\\63.wav"},
    {"Sydney", "sound\\talvorn\\767\\city\\64.wav"},
    {"Tel Aviv", "sound\\talvorn\\767\\city\\65.wav"},
    {"Tokyo", "sound\\talvorn\\767\\city\\66.wav"},
    {"Toronto", "sound\\talvorn\\767\\city\\67.wav"},
    {"Vancouver", "sound\\talvorn\\767\\city\\68.wav"},
    {"Vienna", "sound\\talvorn\\767\\city\\69.wav"},
    {"Zurich", "sound\\talvorn\\767\\city\\70.wav"},
    {"-----", "sound\\talvorn\\767\\city\\blank.wav"},
};
// Both the last valid index and the fallback: a `padest` of -1 or 72 becomes 71, which shows
// "-----" and says blank.wav.
inline constexpr i32 kNoCity = 71;
// Stops the build when entries are added or removed without moving kNoCity: 71 cities plus the
// closing entry make 72. It checks the count only, so a changed order still compiles.
static_assert(std::size(kCities) == kNoCity + 1);

}  // namespace talvorn::mivra22
