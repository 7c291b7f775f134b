# The two entry points on a fresh Debian 12 machine: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# `make play` opens the main menu of the list chosen last; `make play PLAY_ARGS="--scene 15"` the range.
PLAY_ARGS ?=

.PHONY: play test build setup configure bench fuzz sanitize clean models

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
# (scripts/lsan-system.supp).
sanitize: setup
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-system.supp \
	  TEST_JOBS=$(JOBS) bash scripts/run-tests build-asan

# Rebuilds the shipped models (content/models/*.glb) with our generator in tools/modelgen.
models: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tallgrass_modelgen
	./$(BUILD)/tallgrass_modelgen content/models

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

clean:
	rm -rf $(BUILD)
