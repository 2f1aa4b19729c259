#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Count the chart updates that reach the screen per gaussbell run (X11, or Wayland via weston).

Usage: /usr/bin/python3 scripts/screen_updates.py [--binary PATH] [--sizes 20 100] [--runs 5]
           [--modes paced unpaced] [--speeds normal half quarter eighth] [--gap-ms 2] [--quiet-s 1.5] [--json OUT]
           [--wayland [--form-size W H]] [--no-server-trace] [--no-rt] [--wrap 'CMD ...']
  Starts its own Xvfb (xvfb-run -a -s "-screen 0 1280x1024x24") and openbox, or with
  --wayland weston's X11 backend inside that Xvfb. `scripts/deps.sh measure` installs what it
  needs (python3-xlib is Debian's, hence /usr/bin/python3). Run it as root
  (strace -p on Xvfb, SCHED_FIFO for the watcher).

Paced runs go at each of --speeds (normal: a frame a refresh; half, quarter, eighth: every 2,
4 or 8), chosen by clicking the chart and pressing [ before the runs.
Per run: click the size field, ctrl+a, type the size, click Start (xdotool), then wait
until the chart area has been quiet for --quiet-s seconds. Three instruments:
  xvfb    (the reliable one) strace on Xvfb: the time Xvfb reads each chart MIT-SHM
          PutImage; Xvfb executes a request right after reading it, so this is when the
          framebuffer changes. --wayland: every ShmPutImage = weston putting its output.
  damage  receipt times of X DAMAGE (RawRectangles) events for the chart area. Xvfb holds
          events back until it idles, so fast runs arrive as one batch even though the
          watcher runs SCHED_FIFO; server-ts = the events' own timestamps, which Xvfb 21.1
          can leave frozen over many requests (seen: 30 puts 1-2 ms apart, one timestamp).
  wayland (--wayland) the program's WAYLAND_DEBUG=client log: wl_surface.commit times
          and wl_callback.done (frame callbacks) count.
updates = bursts: times closer than --gap-ms to the previous one are one update (a chain
of 1-ms frames is therefore ONE update); span = first to last update; extent = first to
last put however close; slots = 60 Hz refresh periods in which the screen changed (the
most distinct pictures a 60 Hz monitor could have shown). Medians per size and mode.
"""
import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys
import time

XDG_DIR = "/tmp/screen_updates-xdg"
WL_SOCKET = "screen-updates-wl"
CHART = (0, 8, 400, 250)  # x, y, w, h in client coordinates
SIZE_FIELD = (8 + 121 // 2, 264 + 22 // 2)
START_BUTTON = (136 + 75 // 2, 264 + 25 // 2)
CHART_MIDDLE = (200, 8 + 125)
# [ presses from the speed every start has
SLOWER_KEYS = {"normal": 0, "half": 1, "quarter": 2, "eighth": 3}


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--binary", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                    "..", "build", "window", "gaussbell"))
    p.add_argument("--sizes", type=int, nargs="+", default=[20, 100])
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--modes", nargs="+", default=["paced", "unpaced"], choices=["paced", "unpaced"])
    p.add_argument("--speeds", nargs="+", default=["normal"], choices=list(SLOWER_KEYS))
    p.add_argument("--gap-ms", type=float, default=2.0)
    p.add_argument("--quiet-s", type=float, default=1.5)
    p.add_argument("--timeout-s", type=float, default=30.0)
    p.add_argument("--json", default=None, help="write per-run results here")
    p.add_argument("--wrap", default="", help="prefix for the program, e.g. 'strace -tt -f -o F'")
    p.add_argument("--no-server-trace", action="store_true",
                   help="do not strace Xvfb (then only DAMAGE receipt times)")
    p.add_argument("--wayland", action="store_true",
                   help="run the program on weston (X11 backend inside the Xvfb)")
    p.add_argument("--form-size", type=int, nargs=2, default=[421, 302],
                   help="weston output size for --wayland (the form's size)")
    p.add_argument("--no-rt", action="store_true", help="do not run the watcher SCHED_FIFO")
    p.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    return p.parse_args()


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def intersects(r, area):
    x, y, w, h = r
    return area.x < x + w and x < area.x + area.width and area.y < y + h and y < area.y + area.height


class Watcher:
    def __init__(self, wid):
        from Xlib import display
        from Xlib.ext import damage

        self.damage_mod = damage
        self.d = display.Display()
        if not self.d.has_extension("DAMAGE"):
            sys.exit("X server lacks DAMAGE")
        self.d.damage_query_version()
        self.win = self.d.create_resource_object("window", wid)
        self.dmg = self.win.damage_create(damage.DamageReportRawRectangles)
        self.d.sync()
        self.notify = self.d.extension_event.DamageNotify

    def poll(self, timeout):
        """Return [(server_ms, area)] of chart events arriving within timeout seconds."""
        import select

        out = []
        end = time.monotonic() + timeout
        while True:
            while self.d.pending_events():
                ev = self.d.next_event()
                if ev.type == self.notify and intersects(CHART, ev.area):
                    out.append((ev.timestamp, time.monotonic() * 1000.0))
            left = end - time.monotonic()
            if left <= 0:
                return out
            select.select([self.d], [], [], left)

    def drain(self):
        self.poll(0.05)


def bursts(stamps, gap_ms):
    stamps = sorted(stamps)
    starts = []
    last = None
    for t in stamps:
        if last is None or t - last > gap_ms:
            starts.append(t)
        last = t
    return starts


def measure_run(w, size, args):
    xdo("mousemove", "--window", w.wid, *SIZE_FIELD, "click", "1")
    xdo("key", "ctrl+a")
    xdo("type", str(size))
    time.sleep(0.3)
    w.poll(0.3)  # discard anything before the click
    log_start = os.path.getsize(w.wl_log) if w.wl_log else 0
    t_click_local = time.monotonic()
    t_click_wall = time.time()
    xdo("mousemove", "--window", w.wid, *START_BUTTON, "click", "1")
    stamps = []
    deadline = t_click_local + args.timeout_s
    while time.monotonic() < deadline:
        got = w.poll(args.quiet_s)
        if not got and stamps:
            break
        stamps += got
    window = (t_click_wall, time.time())
    wl = {}
    if w.wl_log:
        wl = wayland_frames(w.wl_log, log_start, os.path.getsize(w.wl_log), args.gap_ms)
    if not stamps:
        return dict(size=size, updates=0, span_ms=0, events=0, window=window, **wl)
    starts = bursts([r for _, r in stamps], args.gap_ms)
    sstarts = bursts([s for s, _ in stamps], args.gap_ms)
    iv = [b - a for a, b in zip(starts, starts[1:])]
    # how many 60 Hz refresh periods got at least one new picture: at most this many
    # distinct frames can have been seen on a 60 Hz monitor
    slots = {int((t - starts[0]) // (1000.0 / 60.0)) for t in starts}
    return {
        "size": size,
        "updates": len(starts),
        "span_ms": round(starts[-1] - starts[0], 1),
        "median_interval_ms": round(statistics.median(iv), 1) if iv else 0,
        "min_interval_ms": round(min(iv), 1) if iv else 0,
        "max_interval_ms": round(max(iv), 1) if iv else 0,
        "refresh_slots_60hz": len(slots),
        "events": len(stamps),
        "click_to_first_ms": round(stamps[0][1] - t_click_local * 1000.0, 1),
        # the same from the X server's event timestamps (ms; in Xvfb 21.1 they can stay
        # frozen over many requests, so they undercount fast runs)
        "server_updates": len(sstarts),
        "server_span_ms": sstarts[-1] - sstarts[0],
        "window": window,
        **wl,
    }


# A chart frame as the program sends it: MIT-SHM PutImage of source rect (0,8) 400x250
# to (0,8); the bytes after total_width/height: src_x src_y src_w src_h dst_x dst_y.
CHART_PUT = "\\x00\\x00\\x08\\x00\\x90\\x01\\xfa\\x00\\x00\\x00\\x08\\x00"
# --wayland: the program is not an X client; every MIT-SHM PutImage (major 130 on Xvfb,
# length 10 words) during a run is the compositor putting its output on the X screen
ANY_SHM_PUT = "\\x82\\x03\\x0a\\x00"


def start_server_trace(path):
    """Trace the Xvfb of this display: the time it reads each chart PutImage is the time
    the framebuffer changes (the server executes requests right after reading them)."""
    r = subprocess.run(["pgrep", "-P", str(os.getppid()), "-x", "Xvfb"], capture_output=True,
                       text=True)
    if not r.stdout.split():
        print("warning: Xvfb not found, no server trace", file=sys.stderr)
        return None
    tr = subprocess.Popen(["strace", "-p", r.stdout.split()[0], "-ttt", "-xx", "-s", "1000000",
                           "-e", "trace=recvmsg,read,readv", "-o", path],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return tr


def server_reads(path, sig):
    """[(epoch_s, number of matching puts in that read)] from the Xvfb trace."""
    out = []
    with open(path, errors="replace") as f:
        for line in f:
            n = line.count(sig)
            if n:
                out.append((float(line.split(None, 1)[0]), n))
    return out


def add_server_trace(results, reads, gap_ms):
    for r in results:
        lo, hi = r["window"]
        mine = [(t * 1000.0, n) for t, n in reads if lo <= t <= hi]
        starts = bursts([t for t, _ in mine], gap_ms)
        r["xvfb_puts"] = sum(n for _, n in mine)
        r["xvfb_reads"] = len(mine)
        r["xvfb_updates"] = len(starts)
        r["xvfb_span_ms"] = round(starts[-1] - starts[0], 1) if starts else 0
        # first to last chart put, however close together (a chain of 1-ms frames is one
        # "update" by the gap rule but still takes this long on screen)
        r["xvfb_extent_ms"] = round(mine[-1][0] - mine[0][0], 1) if mine else 0
        iv = [b - a for a, b in zip(starts, starts[1:])]
        r["xvfb_interval_ms"] = round(statistics.median(iv), 1) if iv else 0
        # 60 Hz refresh periods in which the screen changed: at most this many distinct
        # pictures can have been shown on a 60 Hz monitor
        r["xvfb_60hz_slots"] = len({int((t - mine[0][0]) // (1000.0 / 60.0)) for t, _ in mine})


def wayland_frames(log_path, start, end, gap_ms):
    """Commits and frame-callback dones of the program between two offsets of its
    WAYLAND_DEBUG=client log (timestamps in ms)."""
    with open(log_path, errors="replace") as f:
        f.seek(start)
        text = f.read(end - start)
    commits, dones = [], []
    for line in text.splitlines():
        if not line.startswith("["):
            continue
        t = float(line[1:line.index("]")])
        if "-> wl_surface@" in line and ".commit()" in line:
            commits.append(t)
        elif "wl_callback@" in line and ".done(" in line and "->" not in line:
            dones.append(t)
    starts = bursts(commits, gap_ms)
    iv = [b - a for a, b in zip(starts, starts[1:])]
    return {
        "wl_commits": len(commits),
        "wl_updates": len(starts),
        "wl_span_ms": round(starts[-1] - starts[0], 1) if starts else 0,
        "wl_extent_ms": round(commits[-1] - commits[0], 1) if commits else 0,
        "wl_interval_ms": round(statistics.median(iv), 1) if iv else 0,
        "wl_frame_dones": len(dones),
    }


def runs_of(args):
    """(label, speed) per program start: each paced run at each speed, unpaced at its own."""
    out = []
    for mode in args.modes:
        for speed in args.speeds if mode == "paced" else ["normal"]:
            out.append((mode if speed == "normal" else "%s-%s" % (mode, speed), speed))
    return out


def find_window(timeout=60):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                           capture_output=True, text=True)
        ids = r.stdout.split()
        if ids:
            return int(ids[-1])
        time.sleep(0.2)
    sys.exit("window Form1 not found")


def inner(args):
    if not args.no_rt:
        # The machine is loaded: without this the watcher wakes late and sees a whole run
        # as one batch. Children (openbox, xdotool, the program) stay normal priority.
        try:
            os.sched_setscheduler(0, os.SCHED_FIFO | os.SCHED_RESET_ON_FORK, os.sched_param(10))
        except PermissionError:
            print("warning: no SCHED_FIFO; receipt times may be batched", file=sys.stderr)
    if args.wayland:
        # weston's X11 backend shows its output as an X window at (0,0) of this Xvfb (no
        # window manager, so it stays there) and takes xdotool's input into its seat;
        # kiosk-shell puts the form at the output's top-left.
        os.makedirs(XDG_DIR, mode=0o700, exist_ok=True)
        env = dict(os.environ, XDG_RUNTIME_DIR=XDG_DIR)
        wm = subprocess.Popen(["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so",
                               "--use-pixman", "--width=%d" % args.form_size[0],
                               "--height=%d" % args.form_size[1], "--socket=" + WL_SOCKET,
                               "--idle-time=0"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3.0)
    else:
        wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
    results = []
    trace_path = "/tmp/screen_updates_xvfb.%d.strace" % os.getpid()
    tracer = None if args.no_server_trace else start_server_trace(trace_path)
    try:
        for mode, speed in runs_of(args):
            cmd = shlex.split(args.wrap) + [args.binary] + (["--unpaced"] if mode.startswith("unpaced") else [])
            wl_log = None
            if args.wayland:
                wl_log = "/tmp/screen_updates_wl.%d.%s.log" % (os.getpid(), mode)
                env = dict(os.environ, XDG_RUNTIME_DIR=XDG_DIR, WAYLAND_DISPLAY=WL_SOCKET,
                           QT_QPA_PLATFORM="wayland", QT_WAYLAND_DISABLE_WINDOWDECORATION="1",
                           WAYLAND_DEBUG="client")
                env.pop("DISPLAY", None)
                with open(wl_log, "w") as logf:
                    prog = subprocess.Popen(cmd, stdout=logf, stderr=logf, env=env)
            else:
                prog = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                if args.wayland:
                    time.sleep(4.0)
                    from Xlib import display as xdisplay
                    wid = xdisplay.Display().screen().root.id
                else:
                    wid = find_window()
                    time.sleep(1.5)  # let it map and paint
                w = Watcher(wid)
                w.wid = wid
                w.wl_log = wl_log
                if SLOWER_KEYS[speed]:
                    xdo("mousemove", "--window", wid, *CHART_MIDDLE, "click", "1")
                    for _ in range(SLOWER_KEYS[speed]):
                        xdo("key", "bracketleft")
                    time.sleep(0.3)
                w.poll(0.5)
                for size in args.sizes:
                    for i in range(args.runs):
                        r = measure_run(w, size, args)
                        r.update(mode=mode, run=i + 1, load=os.getloadavg()[0])
                        results.append(r)
                        print("%-8s size=%-4d run=%d updates=%-3d span=%6.1f ms iv(med/min/max)="
                              "%.1f/%.1f/%.1f 60Hz-slots=%d events=%d click->first=%.0f ms"
                              " | server-ts: updates=%d span=%d ms | load=%.1f" % (
                                  mode, size, i + 1, r["updates"], r["span_ms"],
                                  r.get("median_interval_ms", 0), r.get("min_interval_ms", 0),
                                  r.get("max_interval_ms", 0), r.get("refresh_slots_60hz", 0),
                                  r["events"], r.get("click_to_first_ms", 0),
                                  r.get("server_updates", 0), r.get("server_span_ms", 0), r["load"]),
                              flush=True)
                        if wl_log:
                            print("          wayland client: commits=%d updates=%d span=%.1f ms"
                                  " extent=%.1f ms median_iv=%.1f frame-dones=%d" % (
                                      r["wl_commits"], r["wl_updates"], r["wl_span_ms"],
                                      r["wl_extent_ms"], r["wl_interval_ms"],
                                      r["wl_frame_dones"]), flush=True)
            finally:
                prog.terminate()
                try:
                    prog.wait(5)
                except subprocess.TimeoutExpired:
                    prog.kill()
                    prog.wait(5)
                if wl_log:
                    os.unlink(wl_log)
    finally:
        wm.terminate()
        wm.wait(10)
        if tracer:
            tracer.terminate()
            tracer.wait(10)
    if tracer:
        add_server_trace(results, server_reads(
            trace_path, ANY_SHM_PUT if args.wayland else CHART_PUT), args.gap_ms)
        os.unlink(trace_path)
        print("\nfrom the Xvfb trace (time Xvfb read each chart PutImage):")
        for r in results:
            print("%-14s size=%-4d run=%d xvfb: updates=%-3d span=%6.1f ms extent=%6.1f ms"
                  " median_iv=%.1f 60Hz-slots=%d puts=%d reads=%d" % (
                      r["mode"], r["size"], r["run"], r["xvfb_updates"], r["xvfb_span_ms"],
                      r["xvfb_extent_ms"],
                      r["xvfb_interval_ms"], r["xvfb_60hz_slots"], r["xvfb_puts"],
                      r["xvfb_reads"]))
    print("\nmedians over runs. damage: receipt times of the DAMAGE events; server-ts: their X"
          " timestamps; xvfb: Xvfb trace")
    print("platform  size  mode      damage:updates span_ms iv_ms slots | server-ts:updates span_ms"
          " | xvfb:updates span_ms extent_ms iv_ms slots puts | load")
    for mode, _ in runs_of(args):
        for size in args.sizes:
            rs = [r for r in results if r["mode"] == mode and r["size"] == size]
            def med(k):
                return round(statistics.median(r.get(k, 0) for r in rs), 1)
            print("%-8s  %-4d  %-8s  %s %s %s %s | %s %s | %s %s %s %s %s %s | %.1f" % (
                "Wayland" if args.wayland else "X11", size, mode, med("updates"), med("span_ms"), med("median_interval_ms"),
                med("refresh_slots_60hz"), med("server_updates"), med("server_span_ms"),
                med("xvfb_updates"), med("xvfb_span_ms"), med("xvfb_extent_ms"),
                med("xvfb_interval_ms"),
                med("xvfb_60hz_slots"), med("xvfb_puts"), med("load")))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    if args.wayland:
        print("\nwayland client (WAYLAND_DEBUG): platform size mode commits updates span_ms"
              " extent_ms iv_ms frame_dones")
        for mode, _ in runs_of(args):
            for size in args.sizes:
                rs = [r for r in results if r["mode"] == mode and r["size"] == size]
                print("Wayland  %-4d %-8s %s" % (size, mode, " ".join(
                    str(round(statistics.median(r.get(k, 0) for r in rs), 1)) for k in (
                        "wl_commits", "wl_updates", "wl_span_ms", "wl_extent_ms",
                        "wl_interval_ms", "wl_frame_dones"))))


def main():
    args = parse_args()
    if args.inner:
        inner(args)
        return
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
           os.path.abspath(__file__), "--inner"] + sys.argv[1:]
    sys.exit(subprocess.call(cmd))


if __name__ == "__main__":
    main()
