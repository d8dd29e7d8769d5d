// How well the pilot's spoken answers are heard: the recogniser over the spoken corpus
// (bench/voice_corpus.sh), fed as the microphone delivers it, in 20 ms pieces.
//   voice_answers_bench CORPUS MODEL [--end-silence FRAMES] [--threshold T] [--every N]
// Prints, per condition (clean, 20 dB, 10 dB): the answers heard in the right class, the false
// accepts on other cockpit words and on the crew's phrases, the latency from the end of the
// speech to the answer (audio waited for plus the time to recognise), the recogniser's
// processor time against the audio's length, and the process's peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "input/voice/recogniser.h"
#include "sound/wav.h"

namespace {

using namespace talvorn;

struct Entry {
  std::string file, kind, words, condition;
};

struct Tally {
  int answers = 0, right = 0;        // green and red recordings; heard once in their class
  int wrong_class = 0, missed = 0;   // heard as the other class; not heard
  int others = 0, other_accepts = 0;  // out-of-grammar words
  int crew = 0, crew_accepts = 0;     // crew phrases
  std::vector<double> latency_ms;
};

constexpr const char* kConditions[] = {"clean", "snr20", "snr10"};

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<std::int16_t> samples_of(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!wav::read_phrase_file(path, bytes, why)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
    std::exit(1);
  }
  const auto info = wav::parse_wav(bytes, why);
  if (!info || info->rate != voice::kSampleRate) {
    std::fprintf(stderr, "%s: not a 16 kHz recording %s\n", path.c_str(), why.c_str());
    std::exit(1);
  }
  std::vector<std::int16_t> out;
  for (float s : wav::mono_samples(bytes, *info)) out.push_back(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767));
  return out;
}

// Where the words end in a recording: its last sample above -40 dB, in the clean recording.
long spoken_until(const std::string& clean) {
  const auto samples = samples_of(clean);
  long last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::abs(samples[i]) > 328) last = static_cast<long>(i);
  return last;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: voice_answers_bench CORPUS MODEL [--confidence C] [--sweep] [--end-silence FRAMES] "
                         "[--threshold T] [--every N] [--verbose]\n");
    return 2;
  }
  const std::string corpus = argv[1];
  voice::RecogniserSettings settings;
  settings.model_folder = argv[2];
  int every = 1;
  bool verbose = false;
  bool sweep = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--verbose") verbose = true;
    else if (a == "--sweep") sweep = true;
    else if (i + 1 < argc && a == "--confidence") settings.min_confidence = std::atof(argv[++i]);
    else if (i + 1 < argc && a == "--end-silence") settings.end_silence_frames = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--threshold") settings.speech_threshold = std::atof(argv[++i]);
    else if (i + 1 < argc && a == "--every") every = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "voice_answers_bench: unknown argument %s\n", a.c_str());
      return 2;
    }
  }

  std::ifstream manifest(corpus + "/manifest.tsv");
  if (!manifest) {
    std::fprintf(stderr, "voice_answers_bench: no %s/manifest.tsv (cmake --build build/native --target voice_corpus)\n",
                 corpus.c_str());
    return 1;
  }
  std::vector<Entry> entries;
  std::string line;
  for (int n = 0; std::getline(manifest, line); ++n) {
    std::istringstream in(line);
    Entry e;
    std::getline(in, e.file, '\t');
    std::getline(in, e.kind, '\t');
    std::getline(in, e.words, '\t');
    std::getline(in, e.condition, '\t');
    // A recording's three conditions stay together; which recordings are kept turns from one
    // block of voice, rate and pitch to the next, so every word is in.
    const int recording = n / 3;
    if (recording % every == (recording / 24) % every) entries.push_back(e);
  }

  const double load_start = cpu_seconds();
  std::string error;
  voice::RecogniserSettings hear_all = settings;
  hear_all.min_confidence = -1e12;  // every nearest answer is kept, each threshold told later
  auto recogniser = voice::Recogniser::open(hear_all, error);
  if (!recogniser) {
    std::fprintf(stderr, "voice_answers_bench: %s\n", error.c_str());
    return 1;
  }
  const double load_cpu = cpu_seconds() - load_start;

  // Every utterance of every recording, heard once; each confidence threshold is then told
  // from what was heard.
  struct Utterance {
    voice::Answer nearest;
    double confidence;
    double latency_ms;  // from the end of the words to the end of the utterance's recognition
  };
  struct Recording {
    const Entry* entry;
    std::vector<Utterance> utterances;
  };
  std::vector<Recording> recordings;
  constexpr std::size_t kPiece = voice::kSampleRate / 50;  // 20 ms, as the capture hands it on
  double audio_seconds = 0, recognise_cpu = 0;
  for (const Entry& e : entries) {
    const auto samples = samples_of(corpus + "/" + e.file);
    const long speech_end = spoken_until(corpus + "/clean/" + e.file.substr(e.file.find('/') + 1));
    audio_seconds += static_cast<double>(samples.size()) / voice::kSampleRate;
    Recording r{&e, {}};
    std::string heard;
    for (std::size_t at = 0; at < samples.size(); at += kPiece) {
      const std::size_t n = std::min(kPiece, samples.size() - at);
      const auto start = std::chrono::steady_clock::now();
      const double cpu = cpu_seconds();
      const voice::Heard h = recogniser->feed(samples.data() + at, n);
      recognise_cpu += cpu_seconds() - cpu;
      if (!h.utterance_ended) continue;
      const double waited = static_cast<double>(static_cast<long>(at + n) - speech_end) * 1000.0 / voice::kSampleRate;
      r.utterances.push_back({voice::answer_of(h.words), h.confidence,
                              waited + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()});
      char text[64];
      std::snprintf(text, sizeof text, "%s (%.0f)", h.words.c_str(), h.confidence);
      heard += (heard.empty() ? "" : " / ") + std::string(text);
    }
    recogniser->drop();
    if (verbose) std::printf("%-7s %-6s %-50s %s\n", e.condition.c_str(), e.kind.c_str(), e.file.c_str(), heard.c_str());
    recordings.push_back(std::move(r));
  }

  auto tally = [&](double threshold) {
    std::map<std::string, Tally> tallies;
    for (const Recording& r : recordings) {
      const Entry& e = *r.entry;
      int green = 0, red = 0;
      double latency = -1;
      for (const Utterance& u : r.utterances) {
        if (u.nearest == voice::Answer::kNone || u.confidence < threshold) continue;
        (u.nearest == voice::Answer::kGreen ? green : red)++;
        if (latency < 0) latency = u.latency_ms;
      }
      Tally& t = tallies[e.condition];
      const int heard_answers = green + red;
      if (e.kind == "green" || e.kind == "red") {
        ++t.answers;
        const int in_class = e.kind == "green" ? green : red;
        if (in_class == 1 && heard_answers == 1) {
          ++t.right;
          t.latency_ms.push_back(latency);
        } else if (heard_answers == 0) {
          ++t.missed;
        } else {
          ++t.wrong_class;
        }
      } else if (e.kind == "other") {
        ++t.others;
        if (heard_answers > 0) ++t.other_accepts;
      } else {
        ++t.crew;
        if (heard_answers > 0) ++t.crew_accepts;
      }
    }
    return tallies;
  };
  auto pct = [](int a, int b) { return b == 0 ? 0.0 : 100.0 * a / b; };
  if (sweep) {
    std::printf("%10s", "confidence");
    for (const char* c : kConditions) std::printf(" | %-6s in class  other  crew", c);
    std::printf("\n");
    for (double threshold = -6; threshold <= 24; threshold += 2) {
      auto tallies = tally(threshold);
      std::printf("%10.0f", threshold);
      for (const char* c : kConditions) {
        const Tally& t = tallies[c];
        std::printf(" | %15.1f %% %5.1f %% %4.1f %%", pct(t.right, t.answers), pct(t.other_accepts, t.others),
                    pct(t.crew_accepts, t.crew));
      }
      std::printf("\n");
    }
  }
  auto tallies = tally(settings.min_confidence);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("lowest confidence %g, end silence %d frames, speech threshold %g; %zu recordings\n",
              settings.min_confidence, settings.end_silence_frames, settings.speech_threshold, entries.size());
  std::printf("%-6s %22s %10s %10s %18s %18s %14s %14s\n", "", "answers in class", "missed", "wrong", "other accepts",
              "crew accepts", "latency p50", "latency p95");
  for (const char* c : kConditions) {
    const Tally& t = tallies[c];
    std::printf("%-6s %8d/%-4d %6.1f %% %10d %10d %6d/%-4d %5.1f %% %6d/%-4d %5.1f %% %11.0f ms %11.0f ms\n", c, t.right,
                t.answers, pct(t.right, t.answers), t.missed, t.wrong_class, t.other_accepts, t.others,
                pct(t.other_accepts, t.others), t.crew_accepts, t.crew, pct(t.crew_accepts, t.crew),
                percentile(t.latency_ms, 0.5), percentile(t.latency_ms, 0.95));
  }
  std::printf("recogniser: %.2f s of processor time for %.1f s of audio (%.1f %% of one core while listening); "
              "model loaded in %.2f s; peak memory %.1f MiB\n",
              recognise_cpu, audio_seconds, 100.0 * recognise_cpu / audio_seconds, load_cpu,
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
