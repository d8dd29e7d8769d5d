# The commands a newcomer needs:
#   make fly    build the crew and fly the default scenario in the stand-in simulator
#   make check  every test: natively with AddressSanitizer and UndefinedBehaviorSanitizer, and
#               under Wine against the shipped win32 files
#   make bench  the optimised native build's update benchmark with every built gauge loaded
#   make dist   the pilot's installer and zip in dist/, from the win32 tree
SCENARIO ?= scenarios/gate-to-gate.lua

.PHONY: all check fly bench dist deps build native win32 asan phrases clean

all: build

deps:
	@scripts/install-deps.sh

build: native win32

# The plain native tree (make fly, the benchmarks, the phrase library every tree hears), the
# sanitized tree the native tests run in, and the shipped win32 files.
native win32 asan: deps
	@test -f build/$@/build.ninja || cmake --preset $@ >/dev/null
	cmake --build --preset $@

# The sanitized and win32 trees hear the phrase library the native tree speaks; the tests need
# no more of the native tree than that.
phrases: deps
	@test -f build/native/build.ninja || cmake --preset native >/dev/null
	cmake --build --preset native --target phrases
asan win32: phrases

# The win32 tests run the shipped files under Wine, whose 32-bit loader needs a kernel that runs
# 32-bit programs. On a machine without that the win32 tree is still built (every shipped file
# compiles and links), and the run says in so many words that its tests were not run.
# The win32 tree's tests install what make dist builds.
check: asan win32 dist
	ctest --preset asan -j2
	@if scripts/runs-win32; then ctest --preset win32 -j2; else \
	  echo "NOT RUN: the win32 tests (Wine cannot start here); the win32 tree was built only."; fi

# The manual's pictures come from the sanitized tree's rehearsal.
dist: asan win32
	cmake --build --preset win32 --target dist

fly: native
	rm -rf build/native/snapshots
	build/native/bin/talvorn-sim --snapshots build/native/snapshots $(SCENARIO)

bench: native
	cmake --build --preset native --target host_update_bench voice_answers_bench voice_corpus
	build/native/bin/host_update_bench
	build/native/bin/voice_answers_bench build/native/voice-corpus build/native/sim/Gauges/talvorn/767/voice --sweep

clean:
	rm -rf build
