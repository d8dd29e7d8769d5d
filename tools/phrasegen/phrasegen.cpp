// phrasegen: speaks the crew's phrase library from the wording table.
//
//   phrasegen --table data/phrases.tsv --voices data/voices.tsv --out <sim>/sound/talvorn/767
//             [--jobs N] [--espeak espeak-ng] [--sox sox]
//
// Every row of the table (path, speaker, words) becomes <out>/<folder>/<file>.wav, mono 16-bit PCM
// at 22050 Hz. Speech comes from espeak-ng in the speaker's voice (data/voices.tsv); words in
// {braces} are spoken in the speaker's own language, the rest in English, and the pieces are
// joined with sox. Rows of the speaker "sound" are not words but a named sound (a tone, the
// cracking glass, the oxygen mask) that sox synthesises. The table must name every phrase of
// the catalogue exactly once and nothing else; any fault is reported with its file and line and
// nothing is written. Each file is written beside its final name and renamed into place.
#include "framework/phrase_catalogue.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using talvorn::phrases::kFiles;
using talvorn::phrases::kPrefix;
using talvorn::phrases::kSuffix;

constexpr int kSampleRate = 22050;

struct Voice {
  std::string voice;  // espeak-ng voice with variant, for the English words
  std::string local;  // espeak-ng voice for the {braced} words, or empty
  int pitch = 50;
  int speed = 170;
};

struct Segment {
  bool local = false;
  std::string text;
};

struct Row {
  std::string path;  // "folder\file"
  std::string speaker;
  std::string words;
  int line = 0;
};

// Non-speech sounds, as sox effects after "synth". Written for 22050 Hz mono.
const std::map<std::string, std::vector<std::string>> kSounds = {
    // a short high beep of the crew panel
    {"beep", {"synth", "0.18", "sine", "1000", "fade", "q", "0.005", "0.18", "0.03", "gain", "-6"}},
    // the cabin call chime, high then low
    {"chime", {"synth", "0.7", "sine", "880", "fade", "q", "0.005", "0.7", "0.6", "gain", "-6", ":",
               "synth", "1.0", "sine", "660", "fade", "q", "0.005", "1.0", "0.9", "gain", "-6"}},
    // the windshield cracking: a sharp burst of bright noise
    {"crack", {"synth", "0.45", "whitenoise", "highpass", "1200", "fade", "p", "0.002", "0.45", "0.42",
               "gain", "-4"}},
    // the first officer clearing his throat: two dull bursts
    {"cough", {"synth", "0.22", "brownnoise", "bandpass", "500", "400h", "fade", "q", "0.01", "0.22", "0.15",
               "pad", "0", "0.12", ":", "synth", "0.18", "brownnoise", "bandpass", "450", "400h", "fade", "q",
               "0.01", "0.18", "0.13", "gain", "-n", "-6"}},
    // the mask's steady oxygen flow, played in a loop
    {"oxygen-flow", {"synth", "2.0", "pinknoise", "highpass", "900", "lowpass", "5000", "gain", "-n", "-20"}},
    // breathing through the mask, one breath per loop
    {"oxygen-breath", {"synth", "4.0", "pinknoise", "bandpass", "1200", "1000h", "tremolo", "0.25", "95", "gain",
                       "-n", "-14"}},
};

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "phrasegen: %s\n", message.c_str());
  std::exit(1);
}

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> cols;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    cols.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return cols;
    start = tab + 1;
  }
}

// Lines of a table file without the header, which must read `header`.
std::vector<std::pair<int, std::vector<std::string>>> read_table(const std::string& file,
                                                                 const std::string& header) {
  std::ifstream in(file);
  if (!in) die("cannot read " + file);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != header)
    die(file + ":1: the first line must be the header \"" + header + "\"");
  const std::size_t columns = split_tabs(header).size();
  std::vector<std::pair<int, std::vector<std::string>>> rows;
  for (int number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto cols = split_tabs(line);
    if (cols.size() != columns)
      die(file + ":" + std::to_string(number) + ": " + std::to_string(cols.size()) + " columns, expected " +
          std::to_string(columns));
    rows.emplace_back(number, std::move(cols));
  }
  return rows;
}

int to_int(const std::string& text, const std::string& where, int lo, int hi) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < lo || value > hi)
    die(where + ": \"" + text + "\" is not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(value);
}

std::map<std::string, Voice> read_voices(const std::string& file) {
  std::map<std::string, Voice> voices;
  for (const auto& [line, cols] : read_table(file, "speaker\tvoice\tpitch\tspeed\tlocal\twho")) {
    const std::string where = file + ":" + std::to_string(line);
    Voice v;
    v.voice = cols[1];
    v.pitch = to_int(cols[2], where + " pitch", 0, 99);
    v.speed = to_int(cols[3], where + " speed", 80, 450);
    if (cols[4] != "-") {
      // The local voice keeps the variant of the English one, so the speaker stays the same person.
      const std::size_t plus = v.voice.find('+');
      v.local = cols[4] + (plus == std::string::npos ? "" : v.voice.substr(plus));
    }
    if (v.voice.empty() || cols[0].empty()) die(where + ": empty speaker or voice");
    if (cols[0] == "sound") die(where + ": \"sound\" names the synthesised sounds and cannot have a voice");
    if (!voices.emplace(cols[0], v).second) die(where + ": speaker \"" + cols[0] + "\" listed twice");
  }
  return voices;
}

// Splits words into English and {local} stretches; false, with the reason, when there are no words
// or the braces do not pair up.
bool segment(const std::string& words, std::vector<Segment>& out, std::string& error) {
  out.clear();
  std::string current;
  bool local = false;
  auto flush = [&] {
    if (current.find_first_not_of(" ") != std::string::npos) out.push_back({local, current});
    current.clear();
  };
  for (char c : words) {
    if (c == '{' || c == '}') {
      if ((c == '{') == local) {
        error = std::string("unpaired '") + c + "'";
        return false;
      }
      flush();
      local = c == '{';
    } else {
      current += c;
    }
  }
  if (local) {
    error = "unclosed '{'";
    return false;
  }
  flush();
  if (out.empty()) error = "no words";
  return !out.empty();
}

std::vector<Row> read_rows(const std::string& file, const std::map<std::string, Voice>& voices) {
  std::vector<Row> rows;
  std::set<std::string> seen;
  std::string errors;
  for (const auto& [line, cols] : read_table(file, "path\tspeaker\twords")) {
    const std::string where = file + ":" + std::to_string(line) + ": ";
    Row row{cols[0], cols[1], cols[2], line};
    const std::string full = std::string(kPrefix) + row.path + std::string(kSuffix);
    if (!talvorn::phrases::is_catalogued(full)) errors += where + "\"" + row.path + "\" is not a phrase of the library\n";
    if (!seen.insert(row.path).second) errors += where + "\"" + row.path + "\" listed twice\n";
    std::vector<Segment> segments;
    std::string error;
    if (row.speaker == "sound") {
      if (!kSounds.count(row.words)) errors += where + "unknown sound \"" + row.words + "\"\n";
    } else if (auto v = voices.find(row.speaker); v == voices.end()) {
      errors += where + "unknown speaker \"" + row.speaker + "\"\n";
    } else if (!segment(row.words, segments, error)) {
      errors += where + error + " in \"" + row.words + "\"\n";
    } else if (v->second.local.empty() &&
               std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return s.local; })) {
      errors += where + "speaker \"" + row.speaker + "\" has no own language for {braced} words\n";
    }
    rows.push_back(std::move(row));
  }
  for (auto file_name : kFiles)
    if (!seen.count(std::string(file_name)))
      errors += file + ": phrase \"" + std::string(file_name) + "\" has no row\n";
  if (!errors.empty()) {
    std::fputs(errors.c_str(), stderr);
    die(file + " does not match the phrase library; nothing was generated");
  }
  return rows;
}

// Runs a program without a shell and waits for it; true when it exited with 0.
bool run(const std::vector<std::string>& args, bool quiet = false) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "phrasegen: cannot start %s: %s\n", argv[0], std::strerror(error));
    return false;
  }
  int status = 0;
  pid_t done;
  while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  return done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Tools {
  std::string espeak = "espeak-ng";
  std::string sox = "sox";
};

// Makes one phrase file; runs in a child process. Returns true on success.
bool make_phrase(const Row& row, const fs::path& target, const std::map<std::string, Voice>& voices,
                 const Tools& tools) {
  const std::string part = target.string() + ".part";
  const std::vector<std::string> out_format = {"-t", "wav", "-r", std::to_string(kSampleRate), "-c", "1",
                                               "-b", "16", "-e", "signed-integer", part};
  std::vector<std::string> pieces;
  std::vector<std::string> sox = {tools.sox, "-V1"};
  bool ok = true;
  if (row.speaker == "sound") {
    sox.push_back("-n");
    sox.insert(sox.end(), out_format.begin(), out_format.end());
    const auto& effects = kSounds.at(row.words);
    sox.insert(sox.end(), effects.begin(), effects.end());
  } else {
    const Voice& voice = voices.at(row.speaker);
    std::vector<Segment> segments;
    std::string unused;
    segment(row.words, segments, unused);
    for (std::size_t i = 0; ok && i < segments.size(); ++i) {
      pieces.push_back(target.string() + ".piece" + std::to_string(i) + ".part");
      ok = run({tools.espeak, "-v", segments[i].local ? voice.local : voice.voice, "-p",
                std::to_string(voice.pitch), "-s", std::to_string(voice.speed), "-w", pieces.back(),
                segments[i].text});
      sox.insert(sox.end(), {"-t", "wav", pieces.back()});
    }
    sox.insert(sox.end(), out_format.begin(), out_format.end());
    // Trim the synthesiser's own lead-in and tail so digits run together in a sentence, then even
    // loudness across voices and a short breath after each phrase.
    sox.insert(sox.end(), {"silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
                           "gain", "-n", "-3", "pad", "0.02", "0.08"});
  }
  ok = ok && run(sox);
  std::error_code ec;
  for (const auto& p : pieces) fs::remove(p, ec);
  if (ok) {
    fs::rename(part, target, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(part, ec);
    std::fprintf(stderr, "phrasegen: %s (line %d): could not make %s\n", row.path.c_str(), row.line,
                 target.string().c_str());
  }
  return ok;
}

fs::path target_of(const fs::path& out, const std::string& path) {
  fs::path target = out;
  std::size_t start = 0;
  for (std::size_t sep; (sep = path.find('\\', start)) != std::string::npos; start = sep + 1)
    target /= path.substr(start, sep - start);
  return target / (path.substr(start) + std::string(kSuffix));
}

void usage() {
  std::fputs(
      "usage: phrasegen --table phrases.tsv --voices voices.tsv --out DIR [--jobs N] [--espeak PROGRAM] "
      "[--sox PROGRAM]\n",
      stderr);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::string table, voices_file, out_dir;
  int jobs = 2;
  Tools tools;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) usage();
    const std::string value = argv[++i];
    if (arg == "--table") table = value;
    else if (arg == "--voices") voices_file = value;
    else if (arg == "--out") out_dir = value;
    else if (arg == "--jobs") jobs = to_int(value, "--jobs", 1, 64);
    else if (arg == "--espeak") tools.espeak = value;
    else if (arg == "--sox") tools.sox = value;
    else usage();
  }
  if (table.empty() || voices_file.empty() || out_dir.empty()) usage();

  const auto start = std::chrono::steady_clock::now();
  const auto voices = read_voices(voices_file);
  const auto rows = read_rows(table, voices);
  if (!run({tools.espeak, "--version"}, true)) die("espeak-ng does not run: " + tools.espeak);
  if (!run({tools.sox, "--version"}, true)) die("sox does not run: " + tools.sox);
  const fs::path out = out_dir;

  std::set<fs::path> wanted;
  std::error_code ec;
  for (const auto& row : rows) {
    const fs::path target = target_of(out, row.path);
    wanted.insert(target);
    fs::create_directories(target.parent_path(), ec);
    if (ec) die("cannot create " + target.parent_path().string() + ": " + ec.message());
  }
  // Files of phrases that left the library, and pieces of an interrupted run.
  for (auto it = fs::recursive_directory_iterator(out); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path p = it->path();
    if (it->is_regular_file() && (p.extension() == ".part" || (p.extension() == ".wav" && !wanted.count(p)))) {
      std::printf("phrasegen: removing %s\n", p.string().c_str());
      fs::remove(p, ec);
    }
  }

  std::fflush(stdout);
  int running = 0, failed = 0;
  auto reap = [&] {
    int status = 0;
    if (wait(&status) > 0) {
      --running;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
  };
  for (const auto& row : rows) {
    if (running >= jobs) reap();
    const pid_t pid = fork();
    if (pid < 0) die(std::string("cannot start a worker: ") + std::strerror(errno));
    if (pid == 0) _exit(make_phrase(row, target_of(out, row.path), voices, tools) ? 0 : 1);
    ++running;
  }
  while (running > 0) reap();

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (failed) die(std::to_string(failed) + " of " + std::to_string(rows.size()) + " phrases could not be made");
  std::printf("phrasegen: %zu phrases spoken into %s in %.1f s\n", rows.size(), out.string().c_str(), seconds);
  return 0;
}
