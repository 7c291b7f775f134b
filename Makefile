# The two entry points on a fresh Debian 12 machine: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# `make play` opens the main menu of the list chosen last; `make play PLAY_ARGS="--scene 15"` the range.
PLAY_ARGS ?=

.PHONY: play test build setup configure bench fuzz fuzz-engine sanitize asan-configure soak clean models navmeshes

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tallgrass $(PLAY_ARGS)

test: build
	@bash scripts/run-tests $(BUILD)

# Every test, the window ones (under Xvfb) and the scene checker included, under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-asan/. Leaks inside the system's GL and X libraries are not ours
# (scripts/lsan-system.supp); the window tests run without the leak check, because Mesa unloads its GL
# driver before it and the driver's leaks then have no module left to be suppressed by
# (docs/scene-format.md, "Sanitizers").
sanitize: asan-configure
	@cmake --build build-asan -j $(JOBS)
	@UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-system.supp \
	  WINDOW_ASAN_OPTIONS=detect_leaks=0 TEST_JOBS=$(JOBS) bash scripts/run-tests build-asan

# Rebuilds the shipped models (content/models/*.glb) with our generator in tools/modelgen.
models: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tallgrass_modelgen
	./$(BUILD)/tallgrass_modelgen content/models

# Brings the navmeshes shipped in content/navmesh in line with the scenes' static geometry: builds the missing
# or stale ones (several at once), removes the ones no scene needs. Run it after changing a scene's static
# geometry (`make test` says so), and commit content/navmesh.
navmeshes: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tallgrass
	./$(BUILD)/tallgrass --build-navmeshes --content content

asan-configure: setup
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# The bot plays the campaign under the sanitizers for SOAK_MINUTES of game time (default 10, 60 for the
# long run); fails on a sanitizer report or on memory that keeps growing (scripts/soak). Not in `make test`.
SOAK_MINUTES ?= 10
soak: asan-configure
	@cmake --build build-asan -j $(JOBS) --target tallgrass
	@SOAK_MINUTES=$(SOAK_MINUTES) bash scripts/soak build-asan

bench: build
	./$(BUILD)/tallgrass_bench

# The scene/template loader under libFuzzer + AddressSanitizer for FUZZ_SECONDS (default 60) on the seeds in
# fuzz/corpus; new inputs it finds go to $(BUILD)/fuzz/corpus. Not part of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_SOURCES = fuzz/scene_loader_fuzz.cpp $(wildcard src/platform/core/*.cpp src/platform/input/*.cpp \
	src/platform/store/*.cpp src/platform/scene/*.cpp)
fuzz:
	@mkdir -p $(BUILD)/fuzz/corpus
	clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc \
		-DFUZZ_CONTENT_DIR='"$(CURDIR)/fuzz/content"' $(FUZZ_SOURCES) -lsqlite3 -o $(BUILD)/fuzz/scene_loader_fuzz
	$(BUILD)/fuzz/scene_loader_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -timeout=10 -dict=fuzz/scene.dict \
		$(BUILD)/fuzz/corpus fuzz/corpus

# The whole engine with the real components under libFuzzer + ASan + UBSan for FUZZ_SECONDS, in build-fuzz/
# (clang); seeds: every scene and template of content/. Not part of `make test`.
fuzz-engine: setup
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLGRASS_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target engine_fuzz
	@mkdir -p build-fuzz/engine_corpus build-fuzz/engine_seeds
	@find content/scenes content/templates -name '*.json' ! -name '*.list.json' -exec cp {} build-fuzz/engine_seeds/ \;
	build-fuzz/engine_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=16384 -timeout=30 -rss_limit_mb=4096 \
		-dict=fuzz/scene.dict build-fuzz/engine_corpus build-fuzz/engine_seeds

clean:
	rm -rf $(BUILD)
