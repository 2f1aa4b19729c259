#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a step needs, only those missing.
# Usage: scripts/deps.sh build|test|measure
set -euo pipefail

# The program alone (cmake -DBUILD_TESTING=OFF) needs Qt, giflib, libimagequant (the GIF
# frames' palettes), libwebp and FFmpeg's libraries (the animation encoders, found through
# pkg-config; Debian's libavcodec brings x264 and libvpx for MP4 and WebM), libsndfile (the
# sound's WAV file) and Qt Multimedia (the sound played), liblouis with its tables (the tactile
# picture's braille, found through pkg-config), and help2man, which makes the man page from
# --help. Qt's translation tools (lrelease, through CMake's Qt6LinguistTools, which
# qt6-tools-dev holds while qt6-l10n-tools holds the programs) build the translations, and
# qt6-translations-l10n brings Qt's own, for its dialogs' words.
program_packages=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev fonts-dejavu-core help2man
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libgif-dev libimagequant-dev libwebp-dev libavformat-dev libavcodec-dev libavutil-dev
    libswscale-dev pkg-config libsndfile1-dev qt6-multimedia-dev liblouis-dev liblouis-data)
# The presets build the tests and benchmarks too, so the build needs their libraries, Qt's
# private headers, through which the widget tests switch accessibility on, libcsv, with
# which the values window's tests read its CSV back, and poppler's interface for its output
# devices, through which the tactile picture's tests read its PDF as poppler draws it.
build_packages=("${program_packages[@]}" qt6-base-private-dev libgtest-dev libgmock-dev
    libbenchmark-dev libcsv-dev libpoppler-private-dev)
# The WebP reader the tests decode the program's animations with (Qt's GIF reader is built in),
# ffmpeg's ffprobe and decoder, which read back the videos, PulseAudio, a sound server of the
# tests' own with a null sink, through which the data cursor's sound plays on a machine without
# a sound card, Python for the tree check that runs before the builds, poppler's pdftoppm, to
# look at the tactile picture's PDF as a sighted teacher would, and dbus-daemon, on which the
# chart's tests run a settings portal of their own.
test_packages=(python3 qt6-image-formats-plugins ffmpeg pulseaudio googletest xvfb xauth clang poppler-utils
    libclang-rt-14-dev valgrind g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev
    desktop-file-utils lintian appstream dbus-daemon)
# What scripts/screen_updates.py needs to watch a run reach an X server or a Wayland compositor.
# matplotlib is what the animation export's figures are measured against; its videos go through
# the ffmpeg program, which the test list installs already.
# What scripts/screen_reader_transcript.sh needs to hear the window through a real screen reader:
# Orca on the AT-SPI bus, speaking through speech-dispatcher into a file.
# A sound server with a null sink and its recorder (parec), to hear the player on a machine
# without a sound card.
# Qt's GTK 3 platform theme (QT_QPA_PLATFORMTHEME=gtk3), and the GTK themes beyond GTK 3's own
# Adwaita and HighContrast with their dark variants (the named Adwaita-dark), to look at the
# chart under a dark and a high-contrast desktop theme.
measure_packages=(python3-xlib xdotool openbox xvfb xauth strace weston qt6-wayland python3-matplotlib
    orca python3-pyatspi speech-dispatcher at-spi2-core dbus dbus-x11 libatk-adaptor
    pulseaudio pulseaudio-utils qt6-gtk-platformtheme gnome-themes-extra)

case "${1:-}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
    measure) wanted=("${build_packages[@]}" "${measure_packages[@]}") ;;
    *) echo "usage: $0 build|test|measure" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
