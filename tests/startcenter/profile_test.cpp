// The INI files of the Start Center: what a read gives and which bytes a write changes.
#include "startcenter/profile.h"

#include <gtest/gtest.h>

#include "tests/paneltools/files.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace talvorn::startcenter {
namespace {

namespace fs = std::filesystem;

// One lookup: the INI text, the section and key asked for, and the expected value. A nullopt value
// means the key is not found, which differs from "", a key that is present with nothing after its
// equals sign.
struct Read {
  const char* what;
  std::string content;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

// Shared with the comparison against the system's own reader on Windows.
const std::vector<Read>& read_cases() {
  // Built once and handed out by reference, so the returned rows stay valid for the whole run. The
  // rows also pin down the order of trimming: blanks outside the quotes go first, then one
  // matching pair of quotes, and blanks inside the pair stay, so "  a  " in quotes keeps its two
  // blanks on both sides. When a section appears twice, a key that stands only in the second one
  // counts as missing.
  static const std::vector<Read> cases = {
      {"plain", "[Main]\r\nTitle=Talvorn\r\n", "Main", "Title", "Talvorn"},
      {"names in any case", "[MAIN]\r\ntitle=x\r\n", "main", "TITLE", "x"},
      {"blanks around names and value", "  [ Main ]  \r\n  Title  =   a b  \r\n", "Main", "Title", "a b"},
      {"double quotes dropped", "[Main]\r\nTitle=\"quoted text\"\r\n", "Main", "Title", "quoted text"},
      {"single quotes dropped", "[Main]\r\nTitle='quoted'\r\n", "Main", "Title", "quoted"},
      {"blanks inside quotes kept", "[Main]\r\nTitle=\"  a  \"\r\n", "Main", "Title", "  a  "},
      {"one pair only", "[Main]\r\nTitle=\"\"x\"\"\r\n", "Main", "Title", "\"x\""},
      {"unpaired quote kept", "[Main]\r\nTitle=\"open\r\n", "Main", "Title", "\"open"},
      {"first key wins", "[Main]\r\nTitle=one\r\nTitle=two\r\n", "Main", "Title", "one"},
      {"first section wins", "[Main]\r\nA=1\r\n[Other]\r\nTitle=x\r\n[Main]\r\nTitle=late\r\n", "Main", "Title", std::nullopt},
      {"key of another section", "[Other]\r\nTitle=x\r\n[Main]\r\n", "Main", "Title", std::nullopt},
      {"missing section", "[Other]\r\nTitle=x\r\n", "Main", "Title", std::nullopt},
      {"empty value", "[Main]\r\nTitle=\r\n", "Main", "Title", ""},
      {"line feeds only", "[Main]\nA=1\nTitle=lf\n", "Main", "Title", "lf"},
      {"no final line ending", "[Main]\r\nTitle=last", "Main", "Title", "last"},
      {"value with equals sign", "[Main]\r\nWXLink=https://a.example/?x=1&y=2\r\n", "Main", "WXLink", "https://a.example/?x=1&y=2"},
      {"comment line skipped", "[Main]\r\n;Title=no\r\nTitle=yes\r\n", "Main", "Title", "yes"},
      {"cut to 2047", "[Main]\r\nTitle=" + std::string(3000, 'a') + "\r\n", "Main", "Title", std::string(2047, 'a')},
      {"ANSI bytes as they are", "[Main]\r\nTitle=Z\xF6llner\r\n", "Main", "Title", "Z\xF6llner"},
  };
  return cases;
}

// Works on the text in memory, so a failure here points at the parsing and not at file access.
TEST(ProfileRead, ValuesAsTheCrewGaugesReadThem) {
  for (const Read& c : read_cases())
    EXPECT_EQ(profile_value(c.content, c.section, c.key), c.value) << c.what;
}

// The whole text must be a decimal number that fits an int. One leading sign is accepted, so "+3"
// gives 3, but "7x" does not give 7, a leading blank is refused, and 99999999999 gives nothing
// instead of being clamped to the largest int.
TEST(ProfileRead, IntegersOnlyFromWholeDecimalNumbers) {
  const struct {
    const char* text;
    std::optional<int> number;
  } cases[] = {{"74", 74}, {"-1", -1}, {"+3", 3}, {"0", 0}, {"", std::nullopt}, {"7x", std::nullopt},
               {"0x4A", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt}, {"--1", std::nullopt},
               {"+-1", std::nullopt}, {" 5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(whole_number(c.text), c.number) << c.text;
}

// Gives a test an empty folder and the path of an INI file in it. The file itself is not created,
// so a test can start from the missing-file case.
class ProfileFile : public ::testing::Test {
 protected:
  ProfileFile() {
    // A run that was cut short may have left its folder behind, and an old hangar.ini would spoil
    // the tests that expect none.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~ProfileFile() override {
    std::error_code ignored;
    // One test takes the write permission away, and a read-only file can block its own removal.
    // Both calls use the error_code form because the file may not exist and a destructor must not
    // throw.
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
  }
  // The running test's name is part of the folder name, which keeps tests that run at the same
  // time apart. It must be declared before file, whose initializer uses it.
  fs::path folder = fs::temp_directory_path() /
                    ("profile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::path file = folder / "hangar.ini";
};

// The default stands in for a missing file, a missing key and a value that is not a number:
// cbRedBtn=abc gives 78. A stored number wins over the default, so cbGreenBtn gives 12 and not 74,
// even when asked for in another case.
TEST_F(ProfileFile, MissingFileKeyOrNumberGivesTheDefault) {
  EXPECT_EQ(read_profile_text(file, "Main", "Title", "Talvorn"), "Talvorn");
  EXPECT_EQ(read_profile_integer(file, "KeybJoySettings", "cbRedJoy", 3), 3);
  testfiles::write(file, "[KeybJoySettings]\r\ncbGreenBtn=12\r\ncbRedBtn=abc\r\n");
  EXPECT_EQ(read_profile_integer(file, "keybjoysettings", "CBGREENBTN", 74), 12);
  EXPECT_EQ(read_profile_integer(file, "KeybJoySettings", "cbRedBtn", 78), 78);
  EXPECT_EQ(read_profile_integer(file, "KeybJoySettings", "cbGreenJoy", 2), 2);
  // A folder exists but has no bytes to read. Were it reported as an empty string, a caller could
  // take it for an empty file and write over it.
  EXPECT_EQ(read_whole_file(folder), std::nullopt) << "what cannot be read whole is not an empty file";
  EXPECT_EQ(read_whole_file(file), "[KeybJoySettings]\r\ncbGreenBtn=12\r\ncbRedBtn=abc\r\n");
}

// One edit: the text before, the values to set in order, and the exact bytes expected after.
struct Write {
  const char* what;
  std::string before;
  ProfileValues values;
  std::string after;
};

TEST(ProfileWrite, OnlyTheValueBytesChangeAndNewEntriesGoWhereTheyBelong) {
  const Write cases[] = {
      {"new file", "", {{"cbGreenBtn", "74"}}, "[KeybJoySettings]\r\ncbGreenBtn=74\r\n"},
      {"value replaced, its spelling and blanks kept", "; mine\r\n[keybjoysettings]\r\nCBGREENBTN = 12 ;x\r\nother=1\r\n",
       {{"cbGreenBtn", "74"}}, "; mine\r\n[keybjoysettings]\r\nCBGREENBTN = 74\r\nother=1\r\n"},
      {"quoted value replaced whole", "[KeybJoySettings]\r\ncbGreenBtn=\"12\"\r\n", {{"cbGreenBtn", "5"}},
       "[KeybJoySettings]\r\ncbGreenBtn=5\r\n"},
      {"line feeds kept", "[KeybJoySettings]\ncbGreenBtn=1\n", {{"cbGreenBtn", "2"}}, "[KeybJoySettings]\ncbGreenBtn=2\n"},
      {"new key after the section's last entry", "[KeybJoySettings]\r\na=1\r\n\r\n; next\r\n[Main]\r\nTitle=x\r\n",
       {{"cbRedBtn", "78"}}, "[KeybJoySettings]\r\na=1\r\ncbRedBtn=78\r\n\r\n; next\r\n[Main]\r\nTitle=x\r\n"},
      {"new key in a section without entries", "[KeybJoySettings]\r\n[Main]\r\n", {{"k", "v"}},
       "[KeybJoySettings]\r\nk=v\r\n[Main]\r\n"},
      {"new key after a last line without line ending", "[KeybJoySettings]\r\na=1", {{"b", "2"}},
       "[KeybJoySettings]\r\na=1\r\nb=2\r\n"},
      {"new section at the end", "[Main]\r\nTitle=x", {{"cbGreenJoy", "2"}, {"cbRedJoy", "3"}},
       "[Main]\r\nTitle=x\r\n[KeybJoySettings]\r\ncbGreenJoy=2\r\ncbRedJoy=3\r\n"},
      {"first of two sections written", "[KeybJoySettings]\r\na=1\r\n[KeybJoySettings]\r\nb=1\r\n", {{"b", "2"}},
       "[KeybJoySettings]\r\na=1\r\nb=2\r\n[KeybJoySettings]\r\nb=1\r\n"},
  };
  for (const Write& c : cases) {
    // edit_profile changes its argument in place, so the row's own text is copied first.
    std::string content = c.before;
    // The section of the table's values.
    EXPECT_EQ(edit_profile(content, "KeybJoySettings", c.values), ProfileError::none) << c.what;
    EXPECT_EQ(content, c.after) << c.what;
  }
  // The first value alone would be accepted, but the second carries a line break that would add a
  // line c=3 of its own. The call is all or nothing, so a must still be 1 afterwards.
  std::string content = "[KeybJoySettings]\r\na=1\r\n";
  EXPECT_EQ(edit_profile(content, "KeybJoySettings", {{"a", "2"}, {"b", "x\r\nc=3"}}), ProfileError::line_break_in_value);
  EXPECT_EQ(content, "[KeybJoySettings]\r\na=1\r\n") << "nothing of a refused action is written";
}

// write_profile returns something that tests true on failure, hence ASSERT_FALSE for success. The
// first call creates the file, the second changes DEP alone, and PILOT must survive it.
TEST_F(ProfileFile, WrittenValuesReadBack) {
  ASSERT_FALSE(write_profile(file, "Talvorn Data", {{"PILOT", "J. Smith"}, {"DEP", "EGLL"}}));
  ASSERT_FALSE(write_profile(file, "Talvorn Data", {{"DEP", "KJFK"}}));
  EXPECT_EQ(read_profile_text(file, "Talvorn Data", "PILOT", ""), "J. Smith");
  EXPECT_EQ(read_profile_text(file, "Talvorn Data", "DEP", ""), "KJFK");
  EXPECT_EQ(testfiles::read(file), "[Talvorn Data]\r\nPILOT=J. Smith\r\nDEP=KJFK\r\n");
  EXPECT_FALSE(fs::exists(folder / "hangar.ini.talvorn_partial"));
}

// Four causes of failure in turn. The target is compared as bytes after the first three, so a
// partly written file would show up.
TEST_F(ProfileFile, FailedWritesLeaveTheTargetByteIdentical) {
  const std::string before = "[KeybJoySettings]\r\ncbGreenBtn=12\r\n";
  testfiles::write(file, before);

  // The write permission is removed for owner, group and others, then given back to the owner
  // before the next step, so that the next failure has its own cause.
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_TRUE(write_profile(file, "KeybJoySettings", {{"cbGreenBtn", "1"}})) << "read-only target";
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(testfiles::read(file), before);

  // A folder occupying the temporary file's name keeps that file from being created. It stays in
  // place for the following step too.
  fs::create_directories(folder / "hangar.ini.talvorn_partial");  // the temporary file cannot be made
  EXPECT_TRUE(write_profile(file, "KeybJoySettings", {{"cbGreenBtn", "1"}}));
  EXPECT_EQ(testfiles::read(file), before);

  EXPECT_TRUE(write_profile(file, "KeybJoySettings", {{"cbGreenBtn", "1\n"}})) << "a value that breaks the line";
  EXPECT_EQ(testfiles::read(file), before);

  // A missing parent folder is an error and is not created on the way.
  EXPECT_TRUE(write_profile(folder / "no such folder" / "A320F.ini", "Talvorn Data", {{"PILOT", "x"}}));
  EXPECT_FALSE(fs::exists(folder / "no such folder"));
}

#if defined(_WIN32)
// The system's own reader, the one the crew gauges of the other editions use.
std::string system_reads(const fs::path& file, const char* section, const char* key) {
  // Room for 2047 characters and the terminating zero, which is where the cut in the "cut to 2047"
  // row comes from.
  char value[2048] = {};
  // The default text marks a missing key, since an empty result alone could also be an empty
  // value.
  GetPrivateProfileStringA(section, key, "<default>", value, sizeof value, file.string().c_str());
  return value;
}

// Runs the shared rows through both readers, with nullopt mapped to the same "<default>" text that
// system_reads gives for a missing key.
TEST_F(ProfileFile, ReadsAsTheSystemReads) {
  for (const Read& c : read_cases()) {
    testfiles::write(file, c.content);
    EXPECT_EQ(profile_value(c.content, c.section, c.key).value_or("<default>"), system_reads(file, c.section, c.key))
        << c.what;
  }
}

// Covers a replaced value, a key added to an existing section and a new section at the end, in a
// file that already has a comment line and blanks around an equals sign. Title must still read as
// x.
TEST_F(ProfileFile, TheSystemReadsWhatWeWrite) {
  testfiles::write(file, "; the pilot's notes\r\n[Main]\r\nTitle=x\r\n[KeybJoySettings]\r\ncbGreenBtn = 12\r\n");
  ASSERT_FALSE(write_profile(file, "KeybJoySettings", {{"cbGreenBtn", "28"}, {"cbRedBtn", "78"}}));
  ASSERT_FALSE(write_profile(file, "Talvorn Data", {{"PILOT", "J. Smith"}}));
  EXPECT_EQ(system_reads(file, "KeybJoySettings", "cbGreenBtn"), "28");
  EXPECT_EQ(system_reads(file, "KeybJoySettings", "cbRedBtn"), "78");
  EXPECT_EQ(system_reads(file, "Talvorn Data", "PILOT"), "J. Smith");
  EXPECT_EQ(system_reads(file, "Main", "Title"), "x");
}
#endif

}  // namespace
}  // namespace talvorn::startcenter
