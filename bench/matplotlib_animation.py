#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What gaussbell's animation export is measured against: matplotlib's FuncAnimation.save with
PillowWriter (.gif, .webp) or FFMpegWriter (.mp4, .webm, through Debian's ffmpeg program), for
the same thirty frames (amplitudes 1 to 30, one red line per grid row, the vertical axis fixed
at 0 to 20) at 400 x 250 pixels, 60 frames a second.

Usage: bench/matplotlib_animation.py FILE [SIZE]   (FILE ends in .gif, .webp, .mp4 or .webm)
Prints the seconds FuncAnimation.save took, in process."""
import math
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.animation import FFMpegWriter, FuncAnimation, PillowWriter  # noqa: E402

FRAMES = 30


def main():
    path = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    m = (n - 1) // 2
    ys = list(range(n))
    bell = [[math.exp(-((i - m) ** 2 + (j - m) ** 2) / 100) / math.sqrt(2 * math.pi)
             for j in range(n)] for i in range(n)]

    fig = plt.figure(figsize=(4, 2.5), dpi=100)
    ax = fig.add_subplot(projection="3d")
    ax.set_title("f=exp((-x^2-y^2)/10)/sqrt(2*pi)", fontsize=8)
    ax.set_zlim(0, 20)
    lines = [ax.plot([i] * n, ys, [0] * n, color="red", linewidth=0.8)[0] for i in range(n)]

    def draw(frame):
        a = frame + 1
        for i, line in enumerate(lines):
            line.set_data_3d([i] * n, ys, [a * v for v in bell[i]])
        return lines

    animation = FuncAnimation(fig, draw, frames=FRAMES, blit=False)
    start = time.perf_counter()
    video = path.endswith((".mp4", ".webm"))
    animation.save(path, writer=FFMpegWriter(fps=60) if video else PillowWriter(fps=60))
    print(f"{time.perf_counter() - start:.3f}")


if __name__ == "__main__":
    main()
