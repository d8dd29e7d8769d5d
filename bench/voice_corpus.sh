#!/bin/sh
# Speaks the corpus the voice-answer figures are measured on: every answer word and a set of
# other cockpit words in four English voices at three rates and two pitches, each clean and
# with cockpit noise at 20 and 10 dB below the speech, plus crew phrases from the phrase library.
#   voice_corpus.sh OUT PHRASES     (PHRASES: the phrase library, sound/talvorn/767 of a tree)
# Writes OUT/<condition>/<file>.wav (16 kHz mono) and OUT/manifest.tsv:
#   file  class(green|red|other|crew)  words  condition  speech_end_sample
set -eu
mkdir -p "$1" && out=$(cd "$1" && pwd)
phrases=$(cd "$2" && pwd)
rm -rf "$out.tmp"
mkdir -p "$out.tmp/clean" "$out.tmp/snr20" "$out.tmp/snr10" "$out.tmp/spoken"
cd "$out.tmp"

lead=8000   # half a second of room before the words
tail=12800  # and 0.8 s after them

# Cockpit noise: the low rumble of air and engines, with a little hiss.
sox -q -n -r 16000 -c 1 -b 16 noise.wav synth 30 brownnoise synth 30 pinknoise mix lowpass 3000 norm -12
noise_rms=$(sox noise.wav -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')

words() {
  cat <<'WORDS'
green	check
green	checked
green	set
green	yes
green	go ahead
green	affirmative
green	roger
red	standby
red	stand by
red	negative
red	no
red	wait
other	flaps
other	gear
other	speed
other	thrust
other	one two three
other	flaps five
other	gear down
other	rotate
other	positive rate
other	heading
other	checklist
other	yaw damper
WORDS
}

# One clean recording: espeak-ng at 22050 Hz, then 16 kHz with room before and after.
speak() {  # name voice rate pitch words
  espeak-ng -v "$2" -s "$3" -p "$4" -w "spoken/$1.wav" "$5"
  sox -q "spoken/$1.wav" -r 16000 -c 1 -b 16 "clean/$1.wav" pad "${lead}s" "${tail}s"
}

# The same recording under noise `snr` dB below the speech (the speech's RMS against the noise's).
mix() {  # name snr
  speech_rms=$(sox "spoken/$1.wav" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  gain=$(awk -v s="$speech_rms" -v n="$noise_rms" -v snr="$2" 'BEGIN {printf "%.6f", s / n / exp(snr / 20 * log(10))}')
  samples=$(soxi -s "clean/$1.wav")
  sox -V1 -m "clean/$1.wav" -v "$gain" noise.wav "snr$2/$1.wav" trim 0 "${samples}s"
}

: > manifest.tsv
n=0
for voice in en-us en-gb en-gb-scotland en-029; do
  for rate in 140 175 210; do
    for pitch in 35 65; do
      words | while IFS='	' read -r class text; do
        name=$(printf '%s_%s_%s_%s' "$voice" "$rate" "$pitch" "$text" | tr ' ' '-')
        echo "$name	$class	$text	$voice	$rate	$pitch"
      done
    done
  done
done > list.tsv

# The crew's own phrases: every twentieth file of the library, clean and under noise.
find "$phrases" -name '*.wav' | sort | awk 'NR % 20 == 1' > crew.txt

export lead tail
speak_one() {
  name=$1 class=$2 text=$3 voice=$4 rate=$5 pitch=$6
  speak "$name" "$voice" "$rate" "$pitch" "$text"
}
while IFS='	' read -r name class text voice rate pitch; do
  speak "$name" "$voice" "$rate" "$pitch" "$text" &
  n=$((n + 1))
  if [ $((n % 4)) -eq 0 ]; then wait; fi
done < list.tsv
wait
i=0
while read -r file; do
  i=$((i + 1))
  name=crew-$i
  sox -q "$file" -r 16000 -c 1 -b 16 "spoken/$name.wav"
  sox -q "spoken/$name.wav" "clean/$name.wav" pad "${lead}s" "${tail}s"
  printf '%s\tcrew\t%s\t-\t-\t-\n' "$name" "$(basename "$(dirname "$file")")/$(basename "$file" .wav)" >> list.tsv
done < crew.txt

while IFS='	' read -r name class text voice rate pitch; do
  for snr in 20 10; do mix "$name" "$snr"; done
  end=$(soxi -D "spoken/$name.wav" | awk -v lead="$lead" '{printf "%d", lead + $1 * 16000}')
  for condition in clean snr20 snr10; do
    printf '%s/%s.wav\t%s\t%s\t%s\t%s\n' "$condition" "$name" "$class" "$text" "$condition" "$end" >> manifest.tsv
  done
done < list.tsv
rm -rf spoken noise.wav list.tsv crew.txt
cd ..
rm -rf "$out"
mv "$out.tmp" "$out"
