# The two commands of the README: `make run` and `make test`.
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 4)
PACKAGES := g++ make cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev libxcb1-dev libxcb-shm0-dev libsqlite3-dev sqlite3 libftdi1-dev \
            fonts-liberation fonts-wqy-zenhei poppler-utils clang libclang-rt-14-dev \
            libreoffice-writer-nogui xvfb xauth xdotool x11-apps x11-utils imagemagick \
            libqt6printsupport6 qt6-translations-l10n cups cups-client cups-filters

.PHONY: all deps configure build test run clean udev

UDEV_RULE := platform/usb/60-manometry.rules
UDEV_DIR  ?= /etc/udev/rules.d

all: build udev

# The udev rule that lets the logged-in user open the FTDI devices: installed as root or
# through sudo (without a password prompt), skipped otherwise.
udev:
	@target=$(UDEV_DIR)/$(notdir $(UDEV_RULE)); \
	if cmp -s $(UDEV_RULE) $$target; then exit 0; fi; \
	if [ "$$(id -u)" = 0 ]; then sudo=""; \
	elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo="sudo -n"; \
	else echo "udev rule not installed (needs root): sudo install -m 644 $(UDEV_RULE) $(UDEV_DIR)/"; exit 0; fi; \
	if $$sudo install -D -m 644 $(UDEV_RULE) $$target; then \
	  echo "Installed $$target"; \
	  if command -v udevadm >/dev/null; then $$sudo udevadm control --reload 2>/dev/null || true; fi; \
	else echo "udev rule not installed: $$target cannot be written"; fi

# Installs the Debian packages that are missing (as root, or through sudo).
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build udev
	@if [ -x $(BUILD)/bin/Velcora ]; then \
	  $(BUILD)/bin/Velcora; \
	else \
	  echo "Everything is built; no program can be started yet (the analysis program does not exist yet)."; \
	fi

clean:
	rm -rf $(BUILD)
