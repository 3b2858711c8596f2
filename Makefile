# Set-up, build and test entry points. Every target installs what is missing first.
PACKAGES := cmake ninja-build g++ pkg-config \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
	nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libstb-dev \
	fonts-dejavu-core fonts-dejavu-extra fonts-comfortaa fonts-font-awesome \
	clang-format clang-tidy libnotify-bin \
	dpkg-dev desktop-file-utils appstream man-db lintian python3

# For the web build (make web): emscripten and its node, the header-only libraries the web build
# copies in, GoogleTest's source for its tests, openssl for a check of its profile, the fonts
# packed into its data.
WEB_PACKAGES := emscripten nodejs libstb-dev nlohmann-json3-dev libgtest-dev openssl python3 \
	fonts-dejavu-core fonts-dejavu-extra fonts-comfortaa fonts-font-awesome
# For the browser checks (make web-test, web-bench): Debian's Chromium (playwright-core comes from
# npm, which comes with node),
# ImageMagick to compare the page's picture with the desktop's.
WEB_TEST_PACKAGES := chromium imagemagick
WEB_DIR := build-web
WEB_PORT ?= 8000
WEB_HOST ?= 127.0.0.1
# emcc's optimiser needs Debian's node modules whichever node runs it.
WEB_ENV := NODE_PATH=/usr/share/nodejs

# Only for regenerating the committed sounds (make sounds); the build never needs them.
TOOL_PACKAGES := python3 vorbis-tools

# Only for the fuzz targets (make fuzz): clang and its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_TARGETS := level_file level_id profile config template rich_text format
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 20
FUZZ_DIR := build-fuzz

PRESET := $(if $(filter true,$(CI)),ci,default)
BUILD_DIR := build
# One job a core, as far as the free memory allows (about 1 GB a job); JOBS=N overrides it.
JOBS ?= $(shell sh $(dir $(abspath $(lastword $(MAKEFILE_LIST))))tools/build-jobs.sh 2>/dev/null || echo 1)
ARGS ?=

.PHONY: deps fuzz-deps configure build run test shuffle bench asan fuzz format format-check tidy clean \
	sounds levels install package web-deps web serve-web web-test web-bench

# Installs what is missing of a list of Debian packages (as root), or says how to.
define install-missing
	@missing=""; \
	for p in $(1); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -z "$$missing" ]; then exit 0; fi; \
	if [ "$$(id -u)" = "0" ]; then \
		echo "Installing:$$missing"; \
		apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	else \
		echo "Missing packages. Run:" >&2; \
		echo "  sudo apt-get install -y$$missing" >&2; \
		exit 1; \
	fi
endef

deps:
	$(call install-missing,$(PACKAGES))

fuzz-deps:
	$(call install-missing,$(FUZZ_PACKAGES))

web-deps:
	$(call install-missing,$(WEB_PACKAGES))

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ] || [ "$$(cat $(BUILD_DIR)/.preset 2>/dev/null)" != "$(PRESET)" ]; then \
		cmake --preset $(PRESET) && echo $(PRESET) > $(BUILD_DIR)/.preset; \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/tessel $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The whole test binary in one process, in a shuffled order three times over: a test that leans
# on another's leftovers fails here. The seed is fixed (and printed by the test binary) so a
# failure can be replayed; SEED=... picks another order.
SEED ?= 1223
shuffle: build
	@echo "Shuffled test run, seed $(SEED) (make shuffle SEED=$(SEED) replays it)"
	SDL_AUDIODRIVER=dummy ./$(BUILD_DIR)/tessel-tests --gtest_shuffle --gtest_repeat=3 \
		--gtest_random_seed=$(SEED) --gtest_brief=1

bench: build
	./$(BUILD_DIR)/tessel-bench $(ARGS)

asan: deps
	cmake --preset asan
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# Builds the fuzz targets (ASan + UBSan) in their own folder, seeds them from the shipped
# resources and runs each for FUZZ_SECONDS. Inputs found go to build-fuzz/corpus/<target>,
# crashes to build-fuzz/crashes/<target>; the first crash fails the run.
fuzz: deps fuzz-deps
	cmake --preset fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz-all
	rm -rf $(FUZZ_DIR)/seeds
	./$(FUZZ_DIR)/tessel-fuzz-seeds resources $(FUZZ_DIR)/seeds
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/crashes/$$t; \
		dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
		echo "fuzz-$$t: $(FUZZ_SECONDS) s"; \
		./$(FUZZ_DIR)/fuzz-$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
			$$dict -artifact_prefix=$(FUZZ_DIR)/crashes/$$t/ \
			$(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/seeds/$$t \
			> $(FUZZ_DIR)/fuzz-$$t.log 2>&1 \
			|| { tail -n 60 $(FUZZ_DIR)/fuzz-$$t.log; exit 1; }; \
		grep -E "^(stat::number_of_executed_units|stat::new_units_added)" $(FUZZ_DIR)/fuzz-$$t.log; \
	done

sounds:
	@missing=""; \
	for p in $(TOOL_PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
	python3 tools/make_sounds.py

# The game in the browser: build-web/site is a folder of static files for any web server. The
# native build draws the icons; the web build (emscripten, no host libraries) makes the wasm.
web: web-deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tessel tessel-icon
	@if [ ! -f $(WEB_DIR)/build.ninja ]; then $(WEB_ENV) cmake --preset web; fi
	$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)
	python3 tools/make_web_site.py --web-build $(WEB_DIR) --icon-tool $(BUILD_DIR)/tessel-icon

# A look in a browser at http://127.0.0.1:$(WEB_PORT)/ (localhost may run the service worker);
# WEB_HOST=0.0.0.0 serves other machines too.
serve-web: web
	@echo "Serving $(WEB_DIR)/site at http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl-C stops)"
	cd $(WEB_DIR)/site && python3 -m http.server --bind $(WEB_HOST) $(WEB_PORT)

web-test: web
	$(call install-missing,$(WEB_TEST_PACKAGES))
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tessel-pointer-trace
	NATIVE=$(BUILD_DIR)/tessel WEB_BUILD=$(WEB_DIR) tests/web/run.sh

web-bench: web
	$(call install-missing,$(WEB_TEST_PACKAGES))
	NATIVE=$(BUILD_DIR)/tessel WEB_BUILD=$(WEB_DIR) tests/web/bench.sh

# Rebuilds the shipped worlds and level files with tessel-gen (tools/make_levels.py --check
# compares them with their parameters instead).
levels: build
	python3 tools/make_levels.py --gen $(BUILD_DIR)/tessel-gen

# Installs under PREFIX (default /usr/local); DESTDIR works as usual.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package of the install (build/tessel_<version>_<arch>.deb).
package: build
	rm -f $(BUILD_DIR)/tessel_*.deb
	cd $(BUILD_DIR) && cpack -G DEB
	dpkg-deb --info $(BUILD_DIR)/tessel_*.deb
	lintian $(BUILD_DIR)/tessel_*.deb

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# clang-tidy over the game, engine and front ends, with the checks of .clang-tidy, from a
# file-by-file compilation database (the default build compiles in batches). About 16 CPU
# minutes (8 on two cores), which is why CI does not run it.
tidy: deps
	cmake --preset files >/dev/null
	git ls-files 'src/*.cpp' | xargs -P $(JOBS) -n 8 clang-tidy -p build-files --quiet --warnings-as-errors='*'

clean:
	rm -rf build build-asan build-files $(FUZZ_DIR) $(WEB_DIR)
