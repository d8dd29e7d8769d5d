// The crew's phrase library: every WAV file a crew module may hand to the sound library.
//
// A phrase is "sound\talvorn\767\<folder>\<file>.wav"; the regional ground crews sit one level
// deeper ("startcrew\uk\pb1"). Module code names each phrase through `phrase(...)`, so a misspelt
// path ("sit\sickpax1" for "sit\sicpax1") is a compile error instead of a silent crew.
// Header-only and constexpr, with no heap and no exceptions: the gauge modules include it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace talvorn::phrases {

// "folder\file" without prefix or extension, in byte order (the lookup below relies on it).
// Names are lower case except "ldg\ArmingApp", whose capitals are part of its name.
inline constexpr std::array<std::string_view, 673> kFiles = {
    "abrief\\ab0", "abrief\\ab1", "abrief\\ab2", "abrief\\ab3", "abrief\\ab4", "abrief\\abmax",
    "abrief\\cont", "abrief\\contnoflap", "abrief\\damp", "abrief\\dry", "abrief\\monitor",
    "abrief\\wet",
    "afterldg\\apurun",
    "app\\0", "app\\0f", "app\\1", "app\\100above", "app\\1f", "app\\2", "app\\2f", "app\\3",
    "app\\3f", "app\\4", "app\\4f", "app\\5", "app\\5f", "app\\6", "app\\6f", "app\\7", "app\\7f",
    "app\\8", "app\\8f", "app\\9", "app\\9f", "app\\aboff", "app\\ap1", "app\\ap2", "app\\checked",
    "app\\circle", "app\\decidecircle", "app\\decidegoround", "app\\decideland",
    "app\\decidemaintain", "app\\feetbugged", "app\\feetf", "app\\feetset", "app\\gsabove",
    "app\\gsbelow", "app\\gscap", "app\\identified", "app\\level0", "app\\level1", "app\\level2",
    "app\\level3", "app\\level4", "app\\loccap", "app\\locleft", "app\\locright", "app\\maxauto",
    "app\\radaralive", "app\\set", "app\\setxchecked", "app\\through", "app\\vref", "app\\with",
    "as\\2", "as\\3", "as\\4off", "as\\4on", "as\\5", "as\\6", "as\\clear",
    "bs\\1", "bs\\2", "bs\\3", "bs\\4", "bs\\5", "bs\\6", "bs\\7", "bs\\8", "bs\\and",
    "bs\\buggedfora", "bs\\cdu", "bs\\climb1", "bs\\climb2", "bs\\confirmed", "bs\\derated",
    "bs\\effra", "bs\\flap", "bs\\fullthrust", "bs\\plus20", "bs\\point", "bs\\pounds", "bs\\set1",
    "bs\\tonnes", "bs\\trim00", "bs\\trim05", "bs\\trim10", "bs\\trim15", "bs\\trim20",
    "bs\\trim25", "bs\\trim30", "bs\\trim35", "bs\\trim40", "bs\\trim45", "bs\\trim50", "bs\\v1s",
    "bs\\v2s", "bs\\vrs", "bs\\wehave",
    "bt\\1", "bt\\2a15", "bt\\2a5", "bt\\3", "bt\\4aoff", "bt\\4aon", "bt\\5",
    "capa\\1", "capa\\1a", "capa\\2", "capa\\2a", "capa\\3", "capa\\3a", "capa\\airrage",
    "capa\\bumpy", "capa\\depdelay", "capa\\depdelayatc", "capa\\divertmech", "capa\\divertwx",
    "capa\\gatereturn", "capa\\mapann", "capa\\no1", "capa\\no2", "capa\\no3", "capa\\no4",
    "capa\\no5", "capa\\nosmoke", "capa\\offatc", "capa\\rejected", "capa\\rejectedcont",
    "capa\\sched", "capa\\scheda", "capa\\sickpax", "capa\\smooth", "capa\\tod", "capa\\turb",
    "capa\\welcome",
    "city\\0", "city\\1", "city\\10", "city\\11", "city\\12", "city\\13", "city\\14", "city\\15",
    "city\\16", "city\\17", "city\\18", "city\\19", "city\\2", "city\\20", "city\\21", "city\\22",
    "city\\23", "city\\24", "city\\25", "city\\26", "city\\27", "city\\28", "city\\29", "city\\3",
    "city\\30", "city\\31", "city\\32", "city\\33", "city\\34", "city\\35", "city\\36", "city\\37",
    "city\\38", "city\\39", "city\\4", "city\\40", "city\\41", "city\\42", "city\\43", "city\\44",
    "city\\45", "city\\46", "city\\47", "city\\48", "city\\49", "city\\5", "city\\50", "city\\51",
    "city\\52", "city\\53", "city\\54", "city\\55", "city\\56", "city\\57", "city\\58", "city\\59",
    "city\\6", "city\\60", "city\\61", "city\\62", "city\\63", "city\\64", "city\\65", "city\\66",
    "city\\67", "city\\68", "city\\69", "city\\7", "city\\70", "city\\8", "city\\9", "city\\blank",
    "dbrief\\contsur", "dbrief\\dampsur", "dbrief\\dryspeeds", "dbrief\\drysur",
    "dbrief\\emnoweight", "dbrief\\emyesweight", "dbrief\\noice", "dbrief\\packsoff",
    "dbrief\\packson", "dbrief\\rdy15", "dbrief\\rdy5", "dbrief\\wetspeeds", "dbrief\\wetsur",
    "dbrief\\yesice",
    "dist\\dist1", "dist\\thanks",
    "emerg\\bstrike",
    "eng\\autopilot", "eng\\bad", "eng\\elec", "eng\\eng1", "eng\\eng3", "eng\\engfuel",
    "eng\\engine", "eng\\fltcon", "eng\\great", "eng\\hyd", "eng\\nav", "eng\\nosnags", "eng\\pneu",
    "eng\\press", "eng\\soso",
    "engf\\bad", "engf\\flap1", "engf\\good", "engf\\how", "engf\\soso",
    "etops\\e1", "etops\\e2", "etops\\e3", "etops\\e4", "etops\\e5", "etops\\e6", "etops\\e7",
    "etops\\e8", "etops\\e9",
    "fa2\\blankets", "fa2\\crewmeals", "fa2\\cups", "fa2\\meals", "fa2\\ok", "fa2\\pillows",
    "fa2\\seatback", "fa2\\seatbottom", "fa2\\tape",
    "fa\\fa1", "fa\\okayclose", "fa\\okaycloseshort", "fa\\standby",
    "facruise\\arrearly", "facruise\\arrlate", "facruise\\coffee", "facruise\\depres",
    "facruise\\descent", "facruise\\divertmech", "facruise\\food", "facruise\\hold",
    "facruise\\incruise", "facruise\\justturb", "facruise\\nodist", "facruise\\special1",
    "facruise\\special2", "facruise\\turb", "facruise\\what",
    "fo\\cabinsecure", "fo\\pcsus", "fo\\setupfin",
    "focon\\bdcheck", "focon\\delspd", "focon\\eaioff", "focon\\eaion", "focon\\enwx",
    "focon\\event", "focon\\good", "focon\\lower", "focon\\neg", "focon\\oil", "focon\\packson",
    "focon\\passcontrol", "focon\\rawdata", "focon\\rvsm", "focon\\sbauto", "focon\\sbon",
    "focon\\takecontrol", "focon\\vib", "focon\\waioff", "focon\\waion", "focon\\wxcb",
    "fot\\80knots", "fot\\atc1", "fot\\atc2", "fot\\ato1", "fot\\control", "fot\\f1", "fot\\f1ca",
    "fot\\f5", "fot\\f5ca", "fot\\fin", "fot\\finca", "fot\\fo1000", "fot\\gearupca", "fot\\hdg",
    "fot\\lnav", "fot\\posrate", "fot\\releaseno", "fot\\relyes", "fot\\set60", "fot\\stab",
    "fot\\thrustset", "fot\\turboff", "fot\\turbon", "fot\\v1", "fot\\vr",
    "gor\\g1", "gor\\g1f", "gor\\v80",
    "hand\\1", "hand\\spec1", "hand\\spec2",
    "iap\\eddf", "iap\\egcc", "iap\\egll", "iap\\eham", "iap\\genils", "iap\\genvisual",
    "iap\\kbos", "iap\\klax", "iap\\ksfo", "iap\\yssy",
    "jetset\\blan", "jetset\\crewmeals", "jetset\\cups", "jetset\\ife", "jetset\\paxmeals",
    "jetset\\pillows", "jetset\\seatback", "jetset\\seatbtm",
    "ldg\\60", "ldg\\80", "ldg\\ArmingApp", "ldg\\ap1", "ldg\\ap1a", "ldg\\armingloc",
    "ldg\\checkf", "ldg\\down3", "ldg\\f30com", "ldg\\faf", "ldg\\flap15ca", "ldg\\flap15runfo",
    "ldg\\flap1ca", "ldg\\flap1runfo", "ldg\\flap20caldg", "ldg\\flap20caldga", "ldg\\flap30ca",
    "ldg\\flap30runfo", "ldg\\flap5ca", "ldg\\flap5runfo", "ldg\\manbrakes", "ldg\\reverse",
    "ldg\\setxchecked", "ldg\\spoil", "ldg\\warned",
    "loadcontrol\\0", "loadcontrol\\1", "loadcontrol\\2", "loadcontrol\\3", "loadcontrol\\4",
    "loadcontrol\\5", "loadcontrol\\6", "loadcontrol\\7", "loadcontrol\\8", "loadcontrol\\9",
    "loadcontrol\\load1", "loadcontrol\\load2", "loadcontrol\\load3kilos",
    "loadcontrol\\load3pounds", "loadcontrol\\loadsheetus", "loadcontrol\\point",
    "mcp\\althold", "mcp\\apoff", "mcp\\apon", "mcp\\atoff", "mcp\\aton", "mcp\\backcourse",
    "mcp\\fdoff", "mcp\\fdon", "mcp\\flch", "mcp\\hdghold", "mcp\\hdgsel", "mcp\\hdgsel2",
    "mcp\\lnav", "mcp\\lnav2", "mcp\\n1", "mcp\\seen", "mcp\\speed", "mcp\\speedc", "mcp\\speedi",
    "mcp\\vnav", "mcp\\vs",
    "misc\\1000togo", "misc\\beep", "misc\\cabinseat", "misc\\chime", "misc\\cough", "misc\\crack",
    "misc\\fooxygen", "misc\\foseatbelt", "misc\\foterm", "misc\\lpro", "misc\\ok", "misc\\oxy1",
    "misc\\oxy2", "misc\\pcsthanks", "misc\\pushready", "misc\\seatbeltca", "misc\\standby",
    "misc\\sterm", "misc\\taxifast", "misc\\thanksfuel", "misc\\wait", "misc\\warnoxy",
    "mode\\aidle", "mode\\paltcap", "mode\\palthold", "mode\\pflch", "mode\\pspeed",
    "mode\\pvnavpath", "mode\\pvnavspeed", "mode\\pvs",
    "mon\\100above", "mon\\200", "mon\\50", "mon\\500", "mon\\asa100", "mon\\asa50", "mon\\asal2",
    "mon\\asanodh", "mon\\at3", "mon\\c1", "mon\\c1a", "mon\\c2", "mon\\c3", "mon\\c3a", "mon\\c4",
    "mon\\c5", "mon\\decide", "mon\\f5long", "mon\\flap20", "mon\\flap20long", "mon\\flap30",
    "mon\\flap30ca", "mon\\g20", "mon\\ga", "mon\\gat", "mon\\gdown", "mon\\gearupca", "mon\\gf20a",
    "mon\\gpos", "mon\\land", "mon\\pass", "mon\\set", "mon\\take", "mon\\vref80",
    "new\\1", "new\\3", "new\\4", "new\\5", "new\\6", "new\\coffee", "new\\missap", "new\\missat",
    "new\\missbs", "new\\nopush",
    "nm\\0c", "nm\\1c", "nm\\2c", "nm\\3c", "nm\\4c", "nm\\5c", "nm\\6c", "nm\\7c", "nm\\8c",
    "nm\\9c",
    "pa\\arrival", "pa\\taxi", "pa\\taxigate", "pa\\welcome",
    "rtobrief\\rtoheadwind", "rtobrief\\rtotailwind",
    "se\\left", "se\\right",
    "secure\\s1", "secure\\s2", "secure\\s3", "secure\\s4", "secure\\s5", "secure\\s6",
    "secure\\s7",
    "sid\\eddf", "sid\\egcc", "sid\\egll", "sid\\eham", "sid\\generic", "sid\\kbos", "sid\\klax",
    "sid\\ksfo", "sid\\yssy",
    "sit\\ar1", "sit\\ar2", "sit\\ar3", "sit\\sickpaxdivert", "sit\\sickpaxnodivert",
    "sit\\sicpax1", "sit\\sicpax2", "sit\\smoke",
    "star\\eddf", "star\\egcc", "star\\egll", "star\\eham", "star\\generic", "star\\kbos",
    "star\\klax", "star\\ksfo", "star\\yssy",
    "startcrew\\de\\breleased", "startcrew\\de\\epb1", "startcrew\\de\\germandisconnect",
    "startcrew\\de\\germannongate", "startcrew\\de\\pb1", "startcrew\\de\\pb2",
    "startcrew\\de\\pb3", "startcrew\\de\\pb5", "startcrew\\de\\pb8left", "startcrew\\de\\pb8right",
    "startcrew\\de\\uncouple", "startcrew\\de\\upb8left", "startcrew\\de\\upb8right",
    "startcrew\\es\\breleased", "startcrew\\es\\epb1", "startcrew\\es\\esdisconnect",
    "startcrew\\es\\esnongate", "startcrew\\es\\pb1", "startcrew\\es\\pb2", "startcrew\\es\\pb3",
    "startcrew\\es\\pb5", "startcrew\\es\\pb8left", "startcrew\\es\\pb8right",
    "startcrew\\es\\uncouple", "startcrew\\es\\upb8left", "startcrew\\es\\upb8right",
    "startcrew\\fr\\breleased", "startcrew\\fr\\epb1", "startcrew\\fr\\frenchdisconnect",
    "startcrew\\fr\\frenchnongate", "startcrew\\fr\\pb1", "startcrew\\fr\\pb2",
    "startcrew\\fr\\pb3", "startcrew\\fr\\pb5", "startcrew\\fr\\pb8left", "startcrew\\fr\\pb8right",
    "startcrew\\fr\\uncouple", "startcrew\\fr\\upb8left", "startcrew\\fr\\upb8right",
    "startcrew\\pb", "startcrew\\pin", "startcrew\\tug",
    "startcrew\\uk\\breleased", "startcrew\\uk\\britdisconnect", "startcrew\\uk\\britnongate",
    "startcrew\\uk\\epb1", "startcrew\\uk\\pb1", "startcrew\\uk\\pb2", "startcrew\\uk\\pb3",
    "startcrew\\uk\\pb5", "startcrew\\uk\\pb8left", "startcrew\\uk\\pb8right",
    "startcrew\\uk\\uncouple", "startcrew\\uk\\upb8left", "startcrew\\uk\\upb8right",
    "startcrew\\us\\breleased", "startcrew\\us\\disconnect", "startcrew\\us\\epb1",
    "startcrew\\us\\nongate", "startcrew\\us\\pb1", "startcrew\\us\\pb2", "startcrew\\us\\pb3",
    "startcrew\\us\\pb5", "startcrew\\us\\pb8left", "startcrew\\us\\pb8right",
    "startcrew\\us\\uncouple", "startcrew\\us\\upb8left", "startcrew\\us\\upb8right",
    "to\\80fo", "to\\apon", "to\\atoca1", "to\\atoca2", "to\\atoca3", "to\\atoca3a",
    "to\\callclimb", "to\\ctnavca", "to\\ctnavca_no_ap", "to\\ctnavca_no_ap_no_climb",
    "to\\ctnavca_no_climb", "to\\flap1ca", "to\\flap1runfo", "to\\flap5ca", "to\\flap5runfo",
    "to\\flapinca", "to\\flapinrunfo", "to\\gearupfo", "to\\hdgca", "to\\lnavca", "to\\posclimbfo",
    "to\\releaseno", "to\\releaseyes", "to\\set60", "to\\stabfo", "to\\thsetfo", "to\\v1fo",
    "to\\vrfo",
    "toreview\\eddf", "toreview\\egcc", "toreview\\egll", "toreview\\eham", "toreview\\generic",
    "toreview\\kbos", "toreview\\klax", "toreview\\ksfo", "toreview\\yssy",
    "tx\\aileronright", "tx\\cent", "tx\\cent1", "tx\\check", "tx\\f15", "tx\\f15set", "tx\\f5",
    "tx\\f5set", "tx\\fdown", "tx\\fleft", "tx\\fright", "tx\\fup", "tx\\rdycontrols",
    "tx\\rudderleft", "tx\\rudderright",
};

// Each doubled backslash is one character, so the prefix is 18 characters long. is_catalogued cuts
// paths by this length and compares the text exactly, so a changed prefix makes every phrase(...)
// call that still spells the old one fail to compile.
inline constexpr std::string_view kPrefix = "sound\\talvorn\\767\\";
// Four characters, dot included. Only one suffix is cut off, so a path ending in ".wav.wav" leaves
// a name that still ends in ".wav", and no catalogue entry does.
inline constexpr std::string_view kSuffix = ".wav";

// Folders holding phrases: 43 at the top ("startcrew" among them, with the three files of any
// region) and the five regional ground-crew folders below "startcrew".
inline constexpr std::size_t kFolderCount = 48;

namespace detail {

// Compares each entry only with the one before it. That is enough for the whole table: when every
// neighbour pair is strictly rising, no two entries anywhere can be equal or out of order. The
// order is by byte, not by number or by folder: "city\10" comes before "city\2", "fa2\tape" before
// "fa\fa1" because '2' is a lower byte than the backslash, and "ldg\ArmingApp" before "ldg\ap1"
// because capitals come before lower case.
constexpr bool sorted_and_unique() {
  // Starts at 1 because entry 0 has no predecessor. The test is a strict less-than, so a repeated
  // name fails just as a misplaced one does.
  for (std::size_t i = 1; i < kFiles.size(); ++i)
    if (!(kFiles[i - 1] < kFiles[i])) return false;
  return true;
}
// Evaluated in every source file that includes this header, so a misplaced entry stops the build
// before any lookup can go wrong. It also guards the array's stated size: too many names for it is
// an error by itself, while too few leaves empty views at the end, and an empty view sorts before
// "tx\rudderright", so the check fails. A new phrase therefore needs both its place in byte order
// and a size raised by one.
static_assert(sorted_and_unique(), "kFiles must be in byte order without repeats");

// Binary search for the first entry that is not less than `file`, followed by one comparison for
// equality. It takes the bare "folder\file" form, without prefix or extension, and matches case
// exactly: "ldg\armingapp" lands on "ldg\armingloc" and is refused. With 673 entries the range
// shrinks to nothing in at most 10 steps, which keeps the work small for the compiler as well.
constexpr bool contains(std::string_view file) {
  // The range is half open: `hi` is one past the last candidate, so it starts at the size and is
  // never read as an index itself.
  std::size_t lo = 0, hi = kFiles.size();
  // On each pass, entries before `lo` are less than `file` and entries from `hi` on are not.
  // Looking up "abrief\ab0", the first entry, probes 336, 168, 84, 42, 21, 10, 5, 2, 1 and 0; none
  // of them is less, so `hi` comes down to 0 and the loop ends with `lo` at 0.
  while (lo < hi) {
    // Rounds down, so `mid` stays below `hi`: the index is in range, and setting `hi` to `mid`
    // always shortens the range. Together with `mid + 1` on the other side this guarantees that
    // the loop ends.
    const std::size_t mid = lo + (hi - lo) / 2;
    // An equal entry goes to the `hi` side and so stays reachable as the final `lo`. Excluding it
    // there would make names that are in the table come out as missing.
    if (kFiles[mid] < file)
      lo = mid + 1;
    else
      hi = mid;
  }
  // A name that sorts after the last entry leaves `lo` at 673, so the bound must be tested before
  // the entry is read. Otherwise `lo` is where the name would stand: "sit\sickpax1" stops at
  // "sit\sickpaxdivert", since '1' sorts before 'd', and the comparison turns it down.
  return lo < kFiles.size() && kFiles[lo] == file;
}

// Deliberately not constexpr: reaching it while `phrase` is evaluated stops the compilation,
// and the compiler names this function in its message.
inline void phrase_path_is_not_in_the_catalogue() {}

}  // namespace detail

// True when `path` is a full relative phrase path "sound\talvorn\767\<file>.wav" whose <file>
// is in the catalogue (exact case, backslashes).
constexpr bool is_catalogued(std::string_view path) {
  // Prefix and suffix take 22 characters, so a path needs at least 23 to have a name between them.
  // Testing this first keeps the unsigned subtraction below from wrapping round, whatever the two
  // texts are. The short form "misc\crack.wav", 14 characters, is already refused here.
  if (path.size() <= kPrefix.size() + kSuffix.size()) return false;
  // Both comparisons are exact, so forward slashes, a capital in "sound" or a ".WAV" ending are
  // refused even where the file system would open such a path.
  if (!path.starts_with(kPrefix) || !path.ends_with(kSuffix)) return false;
  return detail::contains(
      path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size()));
}

// Compile-time checked phrase path: phrase("sound\\talvorn\\767\\misc\\crack.wav") gives back
// the same pointer, and does not compile when the path is not a catalogued phrase.
consteval const char* phrase(const char* path) {
  // A catalogued path never reaches the call, so the evaluation stays constant although the
  // function called is not constexpr. The path itself must be a compile-time constant ending in a
  // zero character, because the view finds its length by scanning for one.
  if (!is_catalogued(std::string_view(path))) detail::phrase_path_is_not_in_the_catalogue();
  // Handing back the argument itself leaves callers with an ordinary C string, and no lookup
  // remains to be done at run time.
  return path;
}

}  // namespace talvorn::phrases
