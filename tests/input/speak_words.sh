#!/bin/sh
# The words the voice-answer tests say, spoken by espeak-ng:
#   speak_words.sh OUT VOICE... -- WORDS...   writes OUT/<voice>/<words with - for blanks>.wav
set -eu
out=$1
shift
voices=""
while [ "$1" != "--" ]; do voices="$voices $1"; shift; done
shift
for voice in $voices; do
  mkdir -p "$out/$voice"
  for words in "$@"; do
    espeak-ng -v "$voice" -w "$out/$voice/$(echo "$words" | tr ' ' '-').wav" "$words"
  done
done
touch "$out/spoken"
