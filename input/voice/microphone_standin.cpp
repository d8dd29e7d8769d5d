// The microphone natively: the simulator stand-in's microphone library, found among the libraries
// loaded in the process by its name. Without it there is no microphone.
#include <dlfcn.h>

#include <cstdio>

#include "input/voice/microphone.h"
#include "input/voice/microphone_driver.h"

namespace talvorn::voice {
namespace {

const TalvornMicrophoneTable* table() {
  void* library = dlopen("Microphone.so", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  auto get = reinterpret_cast<TalvornMicrophoneFn>(dlsym(library, "TalvornMicrophone"));
  const TalvornMicrophoneTable* t = get != nullptr ? get() : nullptr;
  dlclose(library);  // only the reference taken here: the simulator keeps it loaded
  return t;
}

class StandinMicrophone : public Microphone {
 public:
  explicit StandinMicrophone(const TalvornMicrophoneTable* t) : table_(t) {}
  ~StandinMicrophone() override { table_->close(table_->host); }
  int read(std::int16_t* samples, int capacity) override { return table_->read(table_->host, samples, capacity); }

 private:
  const TalvornMicrophoneTable* table_;
};

}  // namespace

std::unique_ptr<Microphone> open_microphone(std::string& error) {
  const TalvornMicrophoneTable* t = table();
  if (t == nullptr) {
    error = "the simulator has no microphone library";
    return nullptr;
  }
  if (t->open(t->host) != 0) {
    error = "no recording device";
    return nullptr;
  }
  return std::make_unique<StandinMicrophone>(t);
}

void note(const std::string& line) {
  const TalvornMicrophoneTable* t = table();
  if (t != nullptr) t->note(t->host, line.c_str());
  else std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace talvorn::voice
