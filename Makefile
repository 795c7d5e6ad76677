# Front door: `make run` plays the game, `make test` runs every test headless,
# `make deb` builds the Debian package. On a Debian-family system they install
# what is missing from its packages first (as root); elsewhere they say what
# is missing. Then they configure and build with CMake.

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
CMAKE_ARGS += -DQUELP_SANITIZE=ON -DQUELP_BUILD_BENCH=OFF
endif

PACKAGES := cmake make g++ pkg-config \
            qt6-base-dev libsdl2-mixer-dev libfontconfig-dev \
            timgm6mb-soundfont fonts-liberation \
            xvfb xauth xdotool openbox wmctrl x11-utils libxcb1-dev libxcb-randr0-dev clang libclang-rt-14-dev \
            dpkg-dev file desktop-file-utils appstream lintian \
            python3-mido fonts-dejavu-core man-db \
            mutter kwin-x11 kwin-wayland xfwm4 marco muffin sway xwayland qt6-wayland dbus-daemon \
            mate-settings-daemon-common cinnamon-settings-daemon \
            at-spi2-core python3-pyatspi libxcb-xkb-dev orca

# Elsewhere: the programs, pkg-config modules and files the build and the
# tests use, checked one by one.
COMMANDS := cmake make c++ pkg-config xvfb-run xdotool clang++
MODULES  := Qt6Widgets SDL2_mixer
SOUNDFONTS := /usr/share/sounds/sf2/default-GM.sf2 /usr/share/sounds/sf3/default-GM.sf3 \
              /usr/share/sounds/sf2/TimGM6mb.sf2 /usr/share/sounds/sf2/FluidR3_GM.sf2 \
              /usr/share/soundfonts/default.sf2 /usr/share/soundfonts/FluidR3_GM.sf2 \
              /usr/share/soundfonts/freepats-general-midi.sf2

.PHONY: all deps configure build run test deb bench clean

all: build

deps:
	@if [ -f /etc/debian_version ] && command -v dpkg-query >/dev/null && command -v apt-get >/dev/null; then \
	    missing=""; \
	    for p in $(PACKAGES); do \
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
	    for c in $(COMMANDS); do command -v $$c >/dev/null || missing="$$missing $$c"; done; \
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

run: build
	cd $(BUILD)/quelp && ./quelp

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j$(JOBS)

deb: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/quelp_*.deb

bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	    case "$$b" in *bench_startup) continue ;; esac; \
	    [ -x "$$b" ] && echo "== $$b" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$$b"; \
	done
	@echo "== $(BUILD)/bench/bench_startup (in Xvfb)"
	@xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/bench/bench_startup $(BUILD)/quelp $(BUILD)/bench/minimal_window

clean:
	rm -rf build build-sanitize
