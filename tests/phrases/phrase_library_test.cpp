// The wording table and the generated phrase library against the catalogue.
#include "framework/phrase_catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using talvorn::phrases::kFiles;
using talvorn::phrases::kFolderCount;

// Empty columns in the middle are kept, but a line that ends right after a tab gets no empty last
// column: "a, tab, b, tab" gives two columns. A phrase row with nothing after its second tab
// therefore fails the column count, not the check for empty words.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> cols;
  std::stringstream in(line);
  for (std::string col; std::getline(in, col, '\t');) cols.push_back(col);
  return cols;
}

struct Table {
  std::vector<std::vector<std::string>> rows;  // without the header
  std::string header;
};

// An unreadable file is recorded as a failure and yields an empty table, since a fatal assertion
// cannot be used in a function that returns a value. The first line always goes to the header, and
// blank lines are dropped.
Table read_table(const std::string& file) {
  Table t;
  std::ifstream in(file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::getline(in, t.header);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) t.rows.push_back(split_tabs(line));
  return t;
}

TEST(PhraseTable, CoversTheCatalogueExactly) {
  const Table voices = read_table(TALVORN_VOICE_TABLE);
  // "sound" is accepted as a speaker without a row in the voice table; other speakers must appear
  // in that table's first column.
  std::set<std::string> speakers = {"sound"};
  for (const auto& row : voices.rows) speakers.insert(row.at(0));

  const Table table = read_table(TALVORN_PHRASE_TABLE);
  EXPECT_EQ(table.header, "path\tspeaker\twords");
  std::map<std::string, std::string> speaker_of;
  for (const auto& row : table.rows) {
    // Fatal, because the lines below index columns 1 and 2.
    ASSERT_EQ(row.size(), 3u) << "row of " << row.size() << " columns: " << (row.empty() ? "" : row[0]);
    EXPECT_TRUE(speaker_of.emplace(row[0], row[1]).second) << "listed twice: " << row[0];
    EXPECT_TRUE(speakers.count(row[1])) << row[0] << ": unknown speaker " << row[1];
    EXPECT_FALSE(row[2].empty()) << row[0] << ": no words";
  }
  // Checked in both directions, so that neither a phrase without a row nor a row without a phrase
  // goes unnoticed.
  const std::set<std::string> catalogue(kFiles.begin(), kFiles.end());
  for (const auto& file : catalogue) EXPECT_TRUE(speaker_of.count(file)) << "phrase without a row: " << file;
  for (const auto& [path, speaker] : speaker_of)
    EXPECT_TRUE(catalogue.count(path)) << "row for a phrase outside the library: " << path;

  // Each regional ground crew speaks with a voice of its own.
  std::map<std::string, std::set<std::string>> region_voices;
  for (const auto& [path, speaker] : speaker_of)
    if (path.rfind("startcrew\\", 0) == 0 && path.find('\\', 10) != std::string::npos)
      region_voices[path.substr(10, path.find('\\', 10) - 10)].insert(speaker);
  std::set<std::string> distinct;
  for (const auto& [region, used] : region_voices) {
    EXPECT_EQ(used.size(), 1u) << "region " << region << " speaks with several voices";
    // A region enters the map together with its first voice, so the set has a first element here.
    distinct.insert(*used.begin());
  }
  EXPECT_EQ(region_voices.size(), 5u);
  EXPECT_EQ(distinct.size(), 5u) << "two regions share a voice";
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Phrases whose words must match what the crew does when it plays them: what they have to say,
// and what they must not (a phrase heard in two flows must fit both). Letter case is ignored.
TEST(PhraseTable, WordsFitWhatTheCrewDoesWithThem) {
  // A phrase has to contain every text in says and none in never; when is printed with a failure
  // to explain the demand.
  struct Role {
    const char* path;
    std::vector<const char*> says;
    std::vector<const char*> never;
    const char* when;
  };
  // Texts are matched as substrings, not whole words: "shut" also rules out "shutdown", and
  // "secure" is met by "secured".
  const Role roles[] = {
      {"focon\\vib", {"EICAS", "off"}, {"shut"},
       "the captain answered EICAS OFF: the first officer switches the lower EICAS off, no engine"},
      {"dist\\dist1", {"load distribution"}, {},
       "the dispatcher hands over the load distribution sheet, which window 9600 then shows"},
      {"loadcontrol\\load2", {"zero fuel weight"}, {"takeoff"},
       "load control reads out the zero-fuel weight of the aircraft record, not a takeoff weight"},
      {"bs\\wehave", {"acceleration height"}, {"thrust reduction"},
       "the takeoff data sentence speaks the flight management height as the acceleration height"},
      {"fo\\cabinsecure", {"cabin", "secure"}, {"landing", "takeoff"},
       "heard before takeoff (end of the before-takeoff checklist) and again in the descent"},
      {"fa2\\seatback", {"broken seat back"}, {"need a broken"},
       "the flight attendant reports a broken seat back, for which the captain calls the company"},
      {"fa2\\seatbottom", {"broken seat cushion"}, {"need a broken"},
       "the flight attendant reports a broken seat cushion, for which the captain calls the company"},
  };
  // Rows without three columns are passed over here, as CoversTheCatalogueExactly reports them.
  std::map<std::string, std::string> words;
  for (const auto& row : read_table(TALVORN_PHRASE_TABLE).rows)
    if (row.size() == 3) words[row[0]] = row[2];
  for (const Role& role : roles) {
    // Without this stop, the lookup below would insert empty words for a missing phrase, and the
    // checks would run on those.
    ASSERT_TRUE(words.count(role.path)) << role.path;
    const std::string& said = words[role.path];
    const std::string heard = lower(said);
    for (const char* word : role.says)
      EXPECT_NE(heard.find(lower(word)), std::string::npos)
          << role.path << " \"" << said << "\" lacks \"" << word << "\": " << role.when;
    for (const char* word : role.never)
      EXPECT_EQ(heard.find(lower(word)), std::string::npos)
          << role.path << " \"" << said << "\" says \"" << word << "\": " << role.when;
  }
}

// Lowest byte first: 24 08 00 00 in hex gives 0x824, or 2084. The top byte is made unsigned before
// the shift, as 0x80 or more would not fit a signed int once moved up 24 bits.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct WavFormat {
  std::uint16_t tag = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  bool operator==(const WavFormat&) const = default;
};

// Reads a RIFF WAVE file's format; empty text when it is a playable PCM file with samples,
// else what is wrong with it.
std::string read_wav(const fs::path& file, WavFormat& format) {
  // Binary mode keeps Windows from translating line ends, which would alter the samples and the
  // size compared below. A file that cannot be opened leaves no bytes and is reported as not RIFF
  // WAVE.
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return "not a RIFF WAVE file";
  // The RIFF size leaves out its own 8-byte header: a file of 1044 bytes must state 1036.
  if (le32(&bytes[4]) != bytes.size() - 8) return "RIFF size does not match the file size";
  bool have_format = false;
  // Chunks start at 12, after "WAVE", each with a 4-byte name and a 4-byte size.
  for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
    const std::uint32_t size = le32(&bytes[pos + 4]);
    if (pos + 8 + size > bytes.size()) return "chunk runs past the end of the file";
    const unsigned char* body = &bytes[pos + 8];
    // The fields read end at byte 16 of the body. A shorter format chunk is skipped like an
    // unknown one, so the data chunk after it is reported as coming before the format.
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
      format = {le16(body), le16(body + 2), le16(body + 14), le32(body + 4)};
      // For example, 22050 Hz with one channel of 16 bits must state 22050 * 1 * 16 / 8 = 44100
      // bytes a second.
      if (le32(body + 8) != format.rate * format.channels * format.bits / 8) return "inconsistent byte rate";
      have_format = true;
    } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
      if (!have_format) return "data before format";
      if (size == 0) return "no samples";
      return {};
    }
    // Chunks are padded to an even length that the size does not include: a size of 5 moves on by
    // 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  return "no data chunk";
}

TEST(PhraseLibrary, GeneratedTreeHasEveryPhraseInOneFormat) {
  const fs::path root = TALVORN_PHRASE_DIR;
  // Skipped, not failed, so the suite can run where the library has not been generated.
  if (!fs::is_directory(root)) GTEST_SKIP() << "phrase library not generated at " << root.string();

  std::set<std::string> found;
  std::set<std::string> folders;
  std::map<std::string, WavFormat> formats;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
    const fs::path rel = fs::relative(entry.path(), root);
    std::string name;
    for (const auto& part : rel.parent_path()) name += part.string() + "\\";
    folders.insert(name);
    name += rel.stem().string();
    found.insert(name);
    WavFormat format;
    const std::string fault = read_wav(entry.path(), format);
    EXPECT_EQ(fault, "") << name;
    // A file with a fault is kept out of the format comparison, so it is not reported a second
    // time as differing.
    if (fault.empty()) formats[name] = format;
  }
  const std::set<std::string> catalogue(kFiles.begin(), kFiles.end());
  for (const auto& file : catalogue) EXPECT_TRUE(found.count(file)) << "not generated: " << file;
  for (const auto& file : found) EXPECT_TRUE(catalogue.count(file)) << "not a phrase of the library: " << file;
  EXPECT_EQ(found.size(), 673u);
  EXPECT_EQ(folders.size(), kFolderCount);

  ASSERT_FALSE(formats.empty());
  // The first phrase in name order is the reference. Its coding, channels and bits are fixed by
  // the checks below; the sample rate is free, as long as all files share it.
  const WavFormat first = formats.begin()->second;
  EXPECT_EQ(first.tag, 1) << "not plain PCM";
  EXPECT_EQ(first.channels, 1);
  EXPECT_EQ(first.bits, 16);
  for (const auto& [name, format] : formats)
    EXPECT_TRUE(format == first) << name << ": " << format.rate << " Hz, " << format.channels << " channels, "
                                 << format.bits << " bits, unlike " << formats.begin()->first;
}

}  // namespace
