#!/usr/bin/python3
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
fig, ax = plt.subplots(figsize=(3, 2))
ax.bar([1,2,3,4],[3,1,4,2],color=["tab:blue","tab:orange","tab:green","tab:red"])
ax.plot([0.5,4.5],[2.5,2.5],"k--")
ax.set_title("bars")
fig.tight_layout()
fig.savefig("matplotlib-bars.eps")
