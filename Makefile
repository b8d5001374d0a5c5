# Two commands: `make play` sets up, builds and starts the game in the bundled world;
# `make test` sets up, builds and runs every test.
PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libasound2-dev googletest libgtest-dev \
            libgmock-dev libbenchmark-dev fonts-ipafont-mincho fonts-ipafont-gothic xvfb xauth
BUILD    := build
JOBS     := $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: play test build deps bench clean

play: build
	cd world && ../$(BUILD)/pamuri

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pamuri_bench

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Installs the Debian packages that are missing; refreshes the package lists once first.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	    | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

clean:
	rm -rf $(BUILD)
