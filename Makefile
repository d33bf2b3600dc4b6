# Two commands for a fresh Debian machine: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: setup configure build play test bench voice-check asset-sheet sanitize clean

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

# SCRIPT=FILE measures another recorded play (default: the longest the tests left in $(BUILD)).
bench: build
	@$(BUILD)/wardmedic_bench $(SCRIPT)

# How well a speech recogniser understands each spoken line, and every sound's loudness.
voice-check: build
	@bash scripts/setup.sh voice-check
	@/usr/bin/python3 assets/voice_check.py $(BUILD)/assets

asset-sheet: build
	@cmake --build $(BUILD) --target asset-sheet

clean:
	rm -rf $(BUILD) $(BUILD)-asan
