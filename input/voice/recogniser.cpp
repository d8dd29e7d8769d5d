/*
 * Listens to one audio stream with two PocketSphinx decoders and turns each finished utterance
 * into an answer or a rejection. Recogniser::open builds both decoders and starts an utterance on
 * each; feed hands every piece of audio to both and calls finish once speech has stopped. finish
 * closes both utterances, compares their acoustic scores per frame and looks the words up with
 * answer_of. Each closing starts the next utterance straight away, so audio can keep coming.
 */
#include "input/voice/recogniser.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <cstdio>
#include <sstream>
#include <vector>

namespace talvorn::voice {
namespace {

// The acoustic model's phones, each a word of the loop that takes speech outside the answers.
constexpr const char* kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
                                   "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
                                   "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

// Turns a phone into its loop word, so "AA" becomes "ph_aa"; the letter arithmetic holds for
// capital letters only, which is all kPhones has.
std::string phone_word(const char* phone) {
  std::string word = "ph_";
  for (const char* c = phone; *c != '\0'; ++c) word += static_cast<char>(*c - 'A' + 'a');
  return word;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

enum class Search { kAnswers, kPhones };

// One search's grammar, from the start to the end: one answer entry (its words in order), or one
// phone after another.
bool listen_for(ps_decoder_t* ps, Search search) {
  constexpr int kStart = 0, kEnd = 1;
  int states = 2;
  // An entry of n words needs n - 1 states between start and end, so three words add two and one
  // word adds none.
  if (search == Search::kAnswers)
    for (const AnswerWord& w : answer_words()) states += static_cast<int>(split(w.words, ' ').size()) - 1;
  logmath_t* log = ps_get_logmath(ps);
  fsg_model_t* fsg = fsg_model_init("answers", log, cmd_ln_float32_r(ps_get_config(ps), "-lw"), states);
  fsg->start_state = kStart;
  fsg->final_state = kEnd;
  if (search == Search::kAnswers) {
    const int each = logmath_log(log, 1.0 / static_cast<double>(answer_words().size()));
    int next = 2;
    for (const AnswerWord& w : answer_words()) {
      const auto spelled = split(w.words, ' ');
      int from = kStart;
      for (std::size_t i = 0; i < spelled.size(); ++i) {
        // The last word leads to the shared end state, the others to fresh ones: a three-word
        // first entry runs 0, 2, 3, 1. Only its first word carries the entry's share of the
        // probability; the rest cost 0, the log of 1.
        const int to = i + 1 == spelled.size() ? kEnd : next++;
        fsg_model_trans_add(fsg, from, to, i == 0 ? each : 0, fsg_model_word_add(fsg, spelled[i].c_str()));
        from = to;
      }
    }
  } else {
    const int each = logmath_log(log, 1.0 / static_cast<double>(std::size(kPhones)));
    for (const char* p : kPhones) {
      const int word = fsg_model_word_add(fsg, phone_word(p).c_str());
      fsg_model_trans_add(fsg, kStart, kEnd, each, word);
      // Looping on the end state allows any number of phones, though the start state demands at
      // least one.
      fsg_model_trans_add(fsg, kEnd, kEnd, each, word);
    }
  }
  const bool set = ps_set_fsg(ps, "answers", fsg) >= 0 && ps_set_search(ps, "answers") >= 0;
  fsg_model_free(fsg);  // the search holds its own reference
  return set;
}

// One decoder over the acoustic model, listening for one search.
struct Decoder {
  cmd_ln_t* config = nullptr;
  ps_decoder_t* ps = nullptr;
  ~Decoder() {
    if (ps != nullptr) ps_free(ps);
    if (config != nullptr) cmd_ln_free_r(config);
  }
  Decoder() = default;
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool open(const RecogniserSettings& settings, Search search, std::string& error);
  // The words of the utterance that ended, and how well its sounds fit them (the acoustic
  // score alone: the grammar's own costs differ between the searches).
  std::string end_utterance(long& acoustic_score);
};

bool Decoder::open(const RecogniserSettings& settings, Search search, std::string& error) {
  const std::string post_speech = std::to_string(settings.end_silence_frames);
  char threshold[32];
  std::snprintf(threshold, sizeof threshold, "%g", settings.speech_threshold);
  // Both decoders get the same speech detector settings, which feed relies on.
  config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", settings.model_folder.c_str(), "-cmn", "live",
                       "-vad_postspeech", post_speech.c_str(), "-vad_threshold", threshold, nullptr);
  if (config == nullptr) {
    error = "the recogniser's settings were refused";
    return false;
  }
  ps = ps_init(config);
  if (ps == nullptr) {
    error = "no acoustic model could be loaded from " + settings.model_folder;
    return false;
  }
  std::vector<std::pair<std::string, std::string>> words;
  if (search == Search::kAnswers) {
    for (const AnswerWord& w : answer_words()) {
      const auto spelled = split(w.words, ' ');
      const auto sounds = split(w.pronunciation, '|');
      // Sounds pair with words by position, so the '|' parts of a pronunciation must follow the
      // order of the words.
      for (std::size_t i = 0; i < spelled.size() && i < sounds.size(); ++i) words.emplace_back(spelled[i], sounds[i]);
    }
  } else {
    for (const char* p : kPhones) words.emplace_back(phone_word(p), p);
  }
  // Only the last word asks the decoder to update its search, which spares an update for each
  // word.
  for (std::size_t i = 0; i < words.size(); ++i) {
    // A word already known (the same word in two answers) keeps its one pronunciation.
    if (ps_add_word(ps, words[i].first.c_str(), words[i].second.c_str(), i + 1 == words.size()) < 0 &&
        ps_lookup_word(ps, words[i].first.c_str()) == nullptr) {
      error = "the acoustic model in " + settings.model_folder + " has no phones for \"" + words[i].first + "\"";
      return false;
    }
  }
  // The words go in first because the grammar can only use words the dictionary holds.
  if (!listen_for(ps, search)) {
    error = "the answer grammar was refused";
    return false;
  }
  if (ps_start_utt(ps) < 0) {
    error = "the recogniser cannot start listening";
    return false;
  }
  return true;
}

std::string Decoder::end_utterance(long& acoustic_score) {
  ps_end_utt(ps);
  const char* hyp = ps_get_hyp(ps, nullptr);
  // Copied before the restart below, since the text belongs to the decoder; no hypothesis gives an
  // empty string.
  std::string words = hyp != nullptr ? hyp : "";
  acoustic_score = 0;
  for (ps_seg_t* seg = ps_seg_iter(ps); seg != nullptr; seg = ps_seg_next(seg)) {
    int32 acoustic = 0, language = 0, backoff = 0;
    ps_seg_prob(seg, &acoustic, &language, &backoff);
    acoustic_score += acoustic;
  }
  ps_start_utt(ps);
  return words;
}

}  // namespace

struct Recogniser::Decoders {
  Decoder answers;
  Decoder phones;
};

// Comparing word lists rather than text ignores extra spaces; the whole sequence must match, and
// the first matching entry wins.
Answer answer_of(const std::string& words) {
  const std::vector<std::string> heard = split(words, ' ');
  for (const AnswerWord& w : answer_words())
    if (split(w.words, ' ') == heard) return w.answer;
  return Answer::kNone;
}

std::unique_ptr<Recogniser> Recogniser::open(const RecogniserSettings& settings, std::string& error) {
  err_set_logfp(nullptr);  // the decoder's own chatter; failures are told through `error`
  auto d = std::make_unique<Decoders>();
  if (!d->answers.open(settings, Search::kAnswers, error) || !d->phones.open(settings, Search::kPhones, error))
    return nullptr;
  return std::unique_ptr<Recogniser>(new Recogniser(std::move(d), settings.min_confidence));
}

Recogniser::Recogniser(std::unique_ptr<Decoders> decoders, double min_confidence)
    : decoders_(std::move(decoders)), min_confidence_(min_confidence) {}

Recogniser::~Recogniser() {
  ps_end_utt(decoders_->answers.ps);
  ps_end_utt(decoders_->phones.ps);
}

Heard Recogniser::feed(const std::int16_t* samples, std::size_t count) {
  // Both searches see the same audio through the same speech detector, so their utterances
  // begin and end together.
  ps_process_raw(decoders_->answers.ps, samples, count, FALSE, FALSE);
  ps_process_raw(decoders_->phones.ps, samples, count, FALSE, FALSE);
  const bool speech = ps_get_in_speech(decoders_->answers.ps) != 0;
  // Remembering that speech was heard keeps the silence before the first word from counting as an
  // end.
  if (speech) in_utterance_ = true;
  if (!speech && in_utterance_) return finish();
  return {};
}

Heard Recogniser::finish() {
  Heard heard;
  heard.utterance_ended = true;
  // Read before end_utterance starts a new utterance, which would reset the count.
  const int frames = ps_get_n_frames(decoders_->answers.ps);
  long answer_score = 0, phones_score = 0;
  heard.words = decoders_->answers.end_utterance(answer_score);
  decoders_->phones.end_utterance(phones_score);
  // Scores of -52000 for the answer and -52500 for the phones over 100 frames give 5, which passes
  // a minimum of 3; -53000 for the answer would give -5. Without frames the value is low enough to
  // fail any ordinary minimum.
  heard.confidence = frames > 0 ? static_cast<double>(answer_score - phones_score) / frames : -1e9;
  // A rejected utterance still returns its words and confidence; only the answer stays kNone.
  if (!heard.words.empty() && heard.confidence >= min_confidence_) heard.answer = answer_of(heard.words);
  in_utterance_ = false;
  return heard;
}

// Closes both utterances and discards their results, leaving both decoders on a fresh one.
void Recogniser::drop() {
  long score = 0;
  decoders_->answers.end_utterance(score);
  decoders_->phones.end_utterance(score);
  in_utterance_ = false;
}

}  // namespace talvorn::voice
