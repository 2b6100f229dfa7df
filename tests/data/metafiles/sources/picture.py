#!/usr/bin/env python3
# Writes picture.png, a 50 x 30 picture of four coloured quarters (red,
# green above blue, black), and two drawings of a bordered rectangle, the
# picture at (200, 100) stretched to 50 x 30 and a circle: picture.svg at
# 400 x 300 and picture-small.svg, the same at a tenth of the size (so that
# Inkscape's metafile, in its units of a twelfth and a half of a pixel,
# fits the stage unscaled). Each drawing holds the picture as data, as the
# converters need it. Run it in the folder it should write into; it needs
# Pillow.
import base64

from PIL import Image

picture = Image.new('RGB', (50, 30))
pixels = picture.load()
for y in range(30):
    for x in range(50):
        if y < 15:
            pixels[x, y] = (220, 30, 30) if x < 25 else (30, 180, 40)
        else:
            pixels[x, y] = (30, 60, 220) if x < 25 else (20, 20, 20)
picture.save('picture.png')
data = base64.b64encode(open('picture.png', 'rb').read()).decode()
for name, size in (('picture.svg', 'width="400" height="300"'), ('picture-small.svg', 'width="40" height="30"')):
    with open(name, 'w') as out:
        out.write(f'''<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" {size} viewBox="0 0 400 300">
  <rect x="20" y="20" width="120" height="80" fill="#3060c0" stroke="#000000" stroke-width="4"/>
  <image x="200" y="100" width="50" height="30" preserveAspectRatio="none" xlink:href="data:image/png;base64,{data}"/>
  <circle cx="320" cy="230" r="40" fill="#e0a020"/>
</svg>
''')
