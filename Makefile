# Front door: `make run` plays the game, `make test` runs every test headless,
# `make check` runs the quick tests a developer runs after each change,
# `make deb` builds the Debian package. On a Debian-family system they install
# what is missing from its packages first (as root); elsewhere they say what
# is missing. Then they configure and build with CMake. `make run` installs
# only what building and playing need and builds the game alone, in a tree of
# its own; the other targets install the test set-up too.

BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=

# Optimised, with line tables only (-g1): a backtrace still names file and
# line, and a test file compiles in two thirds of the time full debug
# information takes.
OPT       ?= -O2
ifeq ($(SANITIZE),1)
BUILD      := build-sanitize
# -O1, as the sanitizers' authors advise; it also compiles two fifths faster.
OPT        := -O1
override CMAKE_ARGS += -DQUELP_SANITIZE=ON -DQUELP_BUILD_BENCH=OFF
endif

# What building and playing the game need.
RUN_PACKAGES := cmake make g++ pkg-config \
                qt6-base-dev libsdl2-mixer-dev libfontconfig-dev libxcb1-dev libxcb-randr0-dev libxcb-xkb-dev \
                timgm6mb-soundfont fonts-liberation wdutch libespeak-ng1 espeak-ng-data qt6-wayland
# What the tests, the package and the benchmarks need besides.
PACKAGES := $(RUN_PACKAGES) \
            xvfb xauth xdotool xclip openbox wmctrl x11-utils clang libclang-rt-dev clang-format \
            dpkg-dev file desktop-file-utils appstream lintian \
            python3-mido fonts-dejavu-core man-db \
            mutter kwin-x11 kwin-style-breeze kwin-wayland xfwm4 marco muffin sway xwayland wtype grim dbus-daemon \
            mate-settings-daemon-common cinnamon-settings-daemon \
            at-spi2-core python3-pyatspi \
            strace faketime util-linux passwd \
            espeak-ng orca

# Elsewhere: the programs, pkg-config modules and files the build and the
# tests use, checked one by one.
RUN_COMMANDS := cmake make c++ pkg-config
COMMANDS := $(RUN_COMMANDS) Xvfb xauth xdotool clang++
MODULES  := Qt6Widgets SDL2_mixer
SOUNDFONTS := /usr/share/sounds/sf2/default-GM.sf2 /usr/share/sounds/sf3/default-GM.sf3 \
              /usr/share/sounds/sf2/TimGM6mb.sf2 /usr/share/sounds/sf2/FluidR3_GM.sf2 \
              /usr/share/soundfonts/default.sf2 /usr/share/soundfonts/FluidR3_GM.sf2 \
              /usr/share/soundfonts/freepats-general-midi.sf2

# The tree `make run` builds: the game alone, without tests and benchmarks.
GAME_BUILD ?= build-game

.PHONY: all deps deps-run configure build run test check deb bench clean format

all: build

deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES)" WANTED_COMMANDS="$(COMMANDS)"

deps-run:
	@$(MAKE) --no-print-directory install-packages WANTED="$(RUN_PACKAGES)" WANTED_COMMANDS="$(RUN_COMMANDS)"

# The packages only the tests need, for the check that `make run` leaves them out.
.PHONY: print-test-packages
print-test-packages:
	@echo $(filter-out $(RUN_PACKAGES),$(PACKAGES))

.PHONY: install-packages
install-packages:
	@if [ -f /etc/debian_version ] && command -v dpkg-query >/dev/null && command -v apt-get >/dev/null; then \
	    missing=""; \
	    for p in $(WANTED); do \
	        dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	    done; \
	    if [ -n "$$missing" ]; then \
	        if [ "$$(id -u)" = 0 ]; then \
	            echo "Installing:$$missing"; \
	            apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	        else \
	            echo "Missing packages. Run as root:"; \
	            echo "  apt-get install -y --no-install-recommends$$missing"; \
	        fi; \
	    fi; \
	else \
	    missing=""; \
	    for c in $(WANTED_COMMANDS); do command -v $$c >/dev/null || missing="$$missing $$c"; done; \
	    for m in $(MODULES); do pkg-config --exists $$m 2>/dev/null || missing="$$missing $$m(pkg-config)"; done; \
	    found=""; for f in $(SOUNDFONTS); do [ -f $$f ] && found=$$f; done; \
	    [ -n "$$found" ] || missing="$$missing a-General-MIDI-soundfont"; \
	    fc-list 2>/dev/null | grep -q "Liberation Sans" || missing="$$missing Liberation-fonts"; \
	    if [ -n "$$missing" ]; then \
	        echo "Not a Debian-family system: install these with your package manager:$$missing"; \
	    fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(OPT) -g1 -DNDEBUG" $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: deps-run
	cmake -S . -B $(GAME_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(OPT) -g1 -DNDEBUG" \
	      -DQUELP_BUILD_TESTS=OFF -DQUELP_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(GAME_BUILD) -j$(JOBS) --target quelp
	cd $(GAME_BUILD)/quelp && ./quelp

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$(JOBS)

# The unit and form tests, without the games on desktops, the package and the
# generators: about a minute.
check: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$(JOBS) -L unit

deb: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/quelp_*.deb

bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	    case "$$b" in *bench_startup) continue ;; esac; \
	    [ -x "$$b" ] && echo "== $$b" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$$b"; \
	done
	@echo "== $(BUILD)/bench/bench_startup (in Xvfb)"
	@tests/support/withxvfb.sh -s "-screen 0 1920x1080x24" $(BUILD)/bench/bench_startup $(BUILD)/quelp $(BUILD)/bench/minimal_window

# Formats every C++ file by .clang-format (the test `format` checks it).
format:
	sh tools/format.sh

clean:
	rm -rf build build-sanitize $(GAME_BUILD)
