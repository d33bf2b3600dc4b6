# Two commands for a fresh Debian machine: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: setup configure build play test bench asset-sheet sanitize fuzz soak clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found. Run the game headless instead, for example:"; \
	  echo "  $(BUILD)/wardmedic --headless --seconds 5 --shot title.png --dump-state"; \
	else $(BUILD)/wardmedic; fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: setup
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DWARDMEDIC_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/wardmedic_bench

asset-sheet: build
	@cmake --build $(BUILD) --target asset-sheet

# Each fuzz target for FUZZ_SECONDS (default 60); clang is installed when missing.
FUZZ_SECONDS ?= 60
fuzz:
	@bash fuzz/run.sh $(FUZZ_SECONDS)

# Random input over every scene under the sanitizers; SOAK_EVENTS (default 1000000).
SOAK_EVENTS ?= 1000000
soak: setup
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DWARDMEDIC_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS) --target wardmedic_soak
	@ASAN_OPTIONS=detect_leaks=1 $(BUILD)-asan/wardmedic_soak $(SOAK_EVENTS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
