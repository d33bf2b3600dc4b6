# Two commands for a fresh Debian machine: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: setup configure build play test install deb deb-test moments bench jitter voice-check asset-sheet sanitize fuzz soak clean gallery web web-serve web-test web-bench web-audit web-voice-check cast-sheet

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

# Installs the program, its assets, launcher, icons, metadata and manual page.
# DESTDIR and CMAKE_INSTALL_PREFIX (default /usr/local) are honoured.
CMAKE_INSTALL_PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(CMAKE_INSTALL_PREFIX)

# $(BUILD)/wardmedic_<version>_<arch>.deb, and its checks (install into a scratch root,
# start the installed program headless, desktop-file-validate, appstreamcli, lintian).
deb: build
	@bash scripts/setup.sh deb
	@bash scripts/make-deb.sh $(BUILD)

deb-test: deb
	@bash scripts/test-deb.sh $(BUILD)

sanitize: setup
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DWARDMEDIC_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# SCRIPT=FILE measures another recorded play (default: the longest the tests left in $(BUILD)).
bench: build
	@$(BUILD)/wardmedic_bench $(SCRIPT)

# The whole-game input replayed 20 times with every touch moved at random by up to
# 15, 10 and 25 points: how many replays reach the celebration, and where the others stop.
jitter: build
	@cmake --build $(BUILD) -j $(JOBS) --target wardmedic_jitter
	@cd $(BUILD) && ctest -R WholeGame >/dev/null
	@$(BUILD)/wardmedic_jitter $(SCRIPT)

# How well a speech recogniser understands each spoken line, and every sound's loudness.
voice-check: build
	@bash scripts/setup.sh voice-check
	@/usr/bin/python3 assets/voice_check.py $(BUILD)/assets

# Contact sheets of the whole game, a frame every 0.5 s, into $(BUILD)/moments.
moments: build
	@cd $(BUILD) && ctest -R WholeGame >/dev/null
	@/usr/bin/python3 scripts/moments.py $(BUILD) $(BUILD)/moments

asset-sheet: build
	@cmake --build $(BUILD) --target asset-sheet

# The cast (the three patients and the doctor) with every feeling, into $(BUILD)/cast-sheet.png.
cast-sheet: build
	@/usr/bin/python3 assets/cast_sheet.py $(BUILD)/assets $(BUILD)/cast-sheet.png

# A screenshot of every scene at a telling moment, from the whole game replayed headless
# (the script the whole-game test records), into $(BUILD)/gallery and the README's grid.
gallery: build
	@cd $(BUILD) && ctest -R WholeGame --output-on-failure >/dev/null
	@rm -rf $(BUILD)/gallery && mkdir -p $(BUILD)/gallery
	@cd $(BUILD)/gallery && ../wardmedic --headless --script ../gallery.script --store store.txt --seed 1 \
	  --assets ../assets >/dev/null 2>&1
	@rm -f $(BUILD)/gallery/store.txt*
	@/usr/bin/python3 scripts/gallery.py $(BUILD)/gallery .

# The browser version in $(WEB)/: index.html, index.js, index.wasm and the asset packages
# assets-N.data, split in the order the whole game, played headless, reaches its scenes.
WEB      ?= build-web
WEB_PORT ?= 8000

web: build
	@bash scripts/setup.sh web
	@$(BUILD)/wardmedic_asset_order $(BUILD)/asset-order.tsv >/dev/null
	@JOBS=$(JOBS) bash scripts/web-build.sh $(WEB) $(BUILD)/asset-order.tsv

web-serve: web
	@echo "Ward Medic in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@cd $(WEB) && /usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# In headless Chromium; the desktop program draws the reference screenshots.
web-test: web build
	@bash scripts/setup.sh web-test
	@/usr/bin/python3 web/test_web.py $(WEB) $(BUILD)

# Download size, time to the title's first frame (through a slow local link, and on a
# cold first visit) and frame times in headless Chromium.
web-bench: web
	@bash scripts/setup.sh web-test
	@/usr/bin/python3 web/test_web.py $(WEB) $(BUILD) --bench-only

# Lighthouse (12.2.3, installed into the user's cache) with its mobile preset: the
# performance, accessibility and best-practice scores against their goals.
web-audit: web
	@bash scripts/setup.sh web-audit
	@/usr/bin/python3 web/audit.py $(WEB) $${XDG_CACHE_HOME:-$$HOME/.cache}/wardmedic/lighthouse-12.2.3/node_modules/lighthouse/cli/index.js

# The spoken lines as the browser ships them (Ogg Vorbis), decoded, through the voice check.
web-voice-check: web
	@bash scripts/setup.sh voice-check
	@/usr/bin/python3 web/unpack.py $(WEB) $(WEB)/decoded
	@/usr/bin/python3 assets/voice_check.py $(WEB)/decoded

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
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(WEB)
