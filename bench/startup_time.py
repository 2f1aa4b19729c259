#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long gaussbell takes to show its window, against the smallest Qt Widgets window.

In a private Xvfb with openbox as its window manager and a D-Bus session bus, as on a desktop
(without one, the first program to ask would start a bus of its own through dbus-launch), each
program is started in turn, seven times each, alternating: the time from just before the start to the end of the first paint of
its window (told by the program on its error output with GAUSSBELL_TRACE_START set, on the
same monotonic clock), and the shared libraries it has mapped by then. Prints the medians and
their ratio.

Usage: bench/startup_time.py [--runs N] PROGRAM [PROGRAM ...]
(e.g. build/window/gaussbell build/bench/minimal_window; the last is the reference.)
Needs scripts/deps.sh measure (Xvfb, openbox, dbus).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TRACE = re.compile(rb"first paint at (\d+) ns, (\d+) shared libraries")


def start_display():
    """A private X server with openbox, and the environment that reaches it."""
    for program in ("Xvfb", "openbox"):
        if not shutil.which(program):
            sys.exit(f"startup_time: no {program} (scripts/deps.sh measure)")
    runtime = tempfile.mkdtemp(prefix="startup-")
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("startup_time: Xvfb did not start")
        number += chunk
    os.close(read)
    environment = dict(os.environ, DISPLAY=":" + number.decode().strip(),
                       XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                       GAUSSBELL_TRACE_START="1")
    environment.pop("WAYLAND_DISPLAY", None)
    manager = subprocess.Popen(["openbox"], env=environment, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return server, manager, environment, runtime


def one_start(program, environment):
    """Milliseconds to the end of the first paint, and the libraries mapped then."""
    started = time.monotonic_ns()
    child = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    line = b""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        line = child.stderr.readline()
        if not line or TRACE.search(line):
            break
    child.terminate()
    child.wait()
    match = TRACE.search(line)
    if not match:
        sys.exit(f"startup_time: {program} told no first paint")
    return (int(match.group(1)) - started) / 1e6, int(match.group(2))


def main():
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") and shutil.which("dbus-run-session"):
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("programs", nargs="+")
    arguments = parser.parse_args()
    server, manager, environment, runtime = start_display()
    try:
        # One start of each first, not counted: the system's file cache then holds them all.
        for program in arguments.programs:
            one_start(program, environment)
        times = {program: [] for program in arguments.programs}
        libraries = {}
        for _ in range(arguments.runs):
            for program in arguments.programs:
                elapsed, mapped = one_start(program, environment)
                times[program].append(elapsed)
                libraries[program] = mapped
        reference = statistics.median(times[arguments.programs[-1]])
        for program in arguments.programs:
            median = statistics.median(times[program])
            print(f"{program}: median {median:.1f} ms of {arguments.runs} "
                  f"(min {min(times[program]):.1f}, max {max(times[program]):.1f}), "
                  f"{libraries[program]} shared libraries, {median / reference:.2f}x")
    finally:
        manager.terminate()
        server.terminate()
        manager.wait()
        server.wait()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()
