#!/usr/bin/python3
# Bars filled with hatch patterns, and filled contours whose bands have holes.
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt, numpy as np
fig, ax = plt.subplots(figsize=(2.4, 1.6))
for i, h in enumerate(["//", "x", "-"]):
    ax.bar(i, i + 1, hatch=h, color="w", edgecolor="tab:blue")
ax.set_xticks([]); ax.set_yticks([])
fig.savefig("matplotlib-hatches.eps")
x, y = np.meshgrid(np.linspace(-2, 2, 10), np.linspace(-2, 2, 10))
fig, ax = plt.subplots(figsize=(2.4, 2))
ax.contourf(x, y, np.exp(-(x - 0.5) ** 2 - y * y) * np.cos(2 * x + y), levels=5, cmap="RdBu")
ax.set_xticks([]); ax.set_yticks([])
fig.savefig("matplotlib-contourf.eps")
