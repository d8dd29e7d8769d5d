/*
 * Fills a VoiceChoice from the parameter string, falling back to always listening.
 */
#include "input/voice_choice.h"

namespace talvorn::input {

VoiceChoice parse_voice_parameters(const char* parameters) {
  VoiceChoice choice;
  if (parameters == nullptr) return choice;
  // OFF comes first, so beside a talk key it wins and the key is left unread.
  if (find_tag(parameters, "OFF") != nullptr) {
    choice.mode = VoiceMode::kOff;
    return choice;
  }
  take_number(parameters, "PTTx", 16, kKeyStates, choice.talk_key);
  take_number(parameters, "PTTBUTTON", 10, kButtons, choice.talk_button);
  if (choice.talk_key != kNoInput || choice.talk_button != kNoInput) choice.mode = VoiceMode::kPushToTalk;
  return choice;
}

}  // namespace talvorn::input
