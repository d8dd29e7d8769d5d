# The two commands a newcomer needs:
#   make fly    build the crew and fly the default scenario in the stand-in simulator
#   make check  every test, natively and under Wine against the shipped win32 files
PRESETS := native win32
SCENARIO ?= scenarios/gate-to-gate.lua

.PHONY: all check fly deps build native win32 clean

all: build

deps:
	@scripts/install-deps.sh

build: native win32

native win32: deps
	@test -f build/$@/build.ninja || cmake --preset $@ >/dev/null
	cmake --build --preset $@

check: build
	ctest --preset native -j2
	ctest --preset win32 -j2

fly: native
	rm -rf build/native/snapshots
	build/native/bin/talvorn-sim --snapshots build/native/snapshots $(SCENARIO)

clean:
	rm -rf build
