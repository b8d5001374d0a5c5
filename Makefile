# Two commands: `make play` sets up, builds and starts the game in the bundled world;
# `make test` sets up, builds and runs every test. `make deb` makes the Debian package. `make sanitize`
# runs every test built with the address and undefined-behaviour sanitizers; `make fuzz` runs every
# fuzz target for FUZZ_SECONDS, all at once.
# What building and playing need; the tests and the package need the rest as well.
PLAY_PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libasound2-dev \
                 fonts-ipafont-mincho fonts-ipafont-gothic qt6-wayland qt6-translations-l10n
TEST_PACKAGES := $(PLAY_PACKAGES) googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
                 desktop-file-utils appstream dpkg-dev fakeroot man-db python3 lintian
# libFuzzer and its sanitizer runtimes come with clang.
FUZZ_PACKAGES := clang libclang-rt-14-dev
BUILD    := build
JOBS     := $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := picture script cp932 save progress
LSAN_OPTIONS := suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: play test build build-play deps deps-play deps-deb deps-fuzz bench deb sanitize fuzz clean

play: build-play
	cd world && ../$(BUILD)/pamuri

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pamuri_bench

# The package is built in a folder of its own: the games layout, Debian's flags and no tests.
deb: deps-deb
	bash cmake/build_deb.sh . build-deb
	@ls build-deb/pamuri_*.deb

# The game alone when the tests' packages are not there: a build folder configured for the tests
# keeps building them.
build-play: deps-play
	@if grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt; then \
	    cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	else \
	    cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF; \
	fi
	cmake --build $(BUILD) -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

# Installs the Debian packages that are missing; refreshes the package lists once first.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	    | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps-play:
	$(call install_missing,$(PLAY_PACKAGES))

deps:
	$(call install_missing,$(TEST_PACKAGES))

deps-deb:
	$(call install_missing,$(PLAY_PACKAGES) dpkg-dev)

deps-fuzz:
	$(call install_missing,$(TEST_PACKAGES) $(FUZZ_PACKAGES))

# Every test, with the game built under AddressSanitizer and UndefinedBehaviorSanitizer; any report
# fails its test. Leak reports from libraries below Qt that keep their caches for the process's
# life are suppressed by name in tests/sanitize/lsan.supp, never the game's own.
sanitize: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    LSAN_OPTIONS=$(LSAN_OPTIONS) \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS)

# Builds the fuzz targets with clang and runs them all at once for FUZZ_SECONDS each on a working
# copy of their committed inputs; every target is run and reported, and a crash, a leak, a broken
# property or an input beyond the limits fails at the end and leaves its input in build-fuzz/artifacts/.
fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build build-fuzz -j $(JOBS) --target pamuri_fuzz
	tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz build-deb
