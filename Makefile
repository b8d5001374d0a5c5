# Two commands: `make play` sets up, builds and starts the game in the bundled world;
# `make test` sets up, builds and runs every test. `make deb` makes the Debian package.
# What building and playing need; the tests and the package need the rest as well.
PLAY_PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libasound2-dev \
                 fonts-ipafont-mincho fonts-ipafont-gothic qt6-wayland
TEST_PACKAGES := $(PLAY_PACKAGES) googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
                 desktop-file-utils appstream dpkg-dev fakeroot man-db python3
BUILD    := build
JOBS     := $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: play test build build-play deps deps-play bench deb clean

play: build-play
	cd world && ../$(BUILD)/pamuri

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pamuri_bench

deb: build
	cd $(BUILD) && cpack -G DEB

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

clean:
	rm -rf $(BUILD)
