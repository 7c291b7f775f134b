# The two entry points on a fresh Debian 12 machine: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test build setup configure bench fuzz clean

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tallgrass

test: build
	@bash scripts/run-tests $(BUILD)

bench: build
	./$(BUILD)/tallgrass_bench

clean:
	rm -rf $(BUILD)
