# matplotlib-type42.eps: a plot whose text is set in an embedded TrueType
# font (Type 42), shown glyph by glyph with glyphshow.
import matplotlib
matplotlib.use("ps")
import matplotlib.pyplot as plt
import numpy as np
matplotlib.rcParams["ps.fonttype"] = 42
x = np.linspace(0, 6, 80)
fig, ax = plt.subplots(figsize=(4, 3))
ax.plot(x, np.sin(x), "--", lw=2, label="sin")
ax.fill_between(x, np.sin(x), 0, color="C1")
ax.legend()
ax.text(1, 0.5, "Type 42 text", fontsize=14)
fig.savefig("matplotlib-type42.eps")
