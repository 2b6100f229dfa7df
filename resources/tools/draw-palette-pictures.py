#!/usr/bin/env python3
"""Draws pictures into the tool palettes' picture strips: the import kinds
(vector graphic, SWF movie, video, animated GIF, 3D model) and the component
kinds, effects, libraries and jQuery Mobile widgets the palettes' buttons
show once chosen in the small and large strips, the bones palette's joint
tools in the small strip.

Each picture is drawn with ImageMagick at the strip's cell size over the
strip's background colour, then every pixel is mapped to the nearest colour
the strip already has, so the strip keeps its size and its colour key and
only the drawn cells change. The import arrow is taken from the image
import's cell, so that all import pictures carry the same arrow.

    resources/tools/draw-palette-pictures.py [--only-blank]

With --only-blank a cell is drawn only while it has nothing but the
background colour.
"""
import os
import re
import subprocess
import sys

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'ui')

# strip, cell width, the image import's cell, where its arrow lies
# (x from, y to), scale of the drawing and its offset, whether the bones
# palette takes its pictures from the strip.
STRIPS = [
    ('bitmap_145.xpm', 18, (11, 6), 1.0, (0.0, 0.0), True),
    ('bitmap_4853.xpm', 26, (16, 9), 1.4, (0.6, 0.6), False),
]
IMAGE_IMPORT_CELL = 3

DARK = '#5a5c62'
GREY = '#8b8d91'
BLUE = '#266ec8'
LIGHT_BLUE = '#a9c6ea'
WHITE = '#fcfcfa'
GREEN = '#2e9650'
ORANGE = '#ec9628'
FILM = '#3c4048'
RED = '#d9413a'

# The pictures in the small cell's units (18 x 17); ImageMagick -draw
# primitives, each with its stroke, fill and stroke width.
PICTURES = {
    # Vector graphic: a curve between two anchor points, one handle.
    4: [
        (GREY, 'none', 0.8, 'line 2.5,13.5 4.5,5.5'),
        (DARK, WHITE, 0.9, 'circle 4.5,5.5 5.6,5.5'),
        (BLUE, 'none', 1.4, 'bezier 2.5,13.5 4.5,5.5 10,4.5 12.5,12.5'),
        (DARK, WHITE, 0.9, 'rectangle 1,12 4,15'),
        (DARK, WHITE, 0.9, 'rectangle 11,11 14,14'),
    ],
    # SWF movie: a movie screen with a play sign.
    5: [
        (DARK, FILM, 0.9, 'roundrectangle 1.5,5.5 12.5,14.5 2,2'),
        ('none', ORANGE, 0, 'polygon 5.2,7.5 10.2,10 5.2,12.5'),
    ],
    # Video: a piece of film with its holes and a frame.
    6: [
        (FILM, FILM, 0.8, 'rectangle 2.5,4.5 11.5,15.5'),
        ('none', WHITE, 0, 'rectangle 3.3,5.5 4.3,6.5'),
        ('none', WHITE, 0, 'rectangle 3.3,8.5 4.3,9.5'),
        ('none', WHITE, 0, 'rectangle 3.3,11.5 4.3,12.5'),
        ('none', WHITE, 0, 'rectangle 3.3,14 4.3,15'),
        ('none', WHITE, 0, 'rectangle 9.7,5.5 10.7,6.5'),
        ('none', WHITE, 0, 'rectangle 9.7,8.5 10.7,9.5'),
        ('none', WHITE, 0, 'rectangle 9.7,11.5 10.7,12.5'),
        ('none', WHITE, 0, 'rectangle 9.7,14 10.7,15'),
        ('none', LIGHT_BLUE, 0, 'rectangle 5.5,6 8.5,9'),
        ('none', LIGHT_BLUE, 0, 'rectangle 5.5,11 8.5,14'),
    ],
    # Animated GIF: a stack of frames, the front one a picture.
    71: [
        (GREY, WHITE, 1.0, 'rectangle 6.5,2.5 14.5,9.5'),
        (GREY, WHITE, 1.0, 'rectangle 3.5,5.5 11.5,12.5'),
        (DARK, WHITE, 1.0, 'rectangle 0.5,8.5 8.5,15.5'),
        ('none', GREEN, 0, 'polygon 1.4,14.8 3.6,11.3 5.2,13.2 6.2,12 7.8,14.8'),
        ('none', ORANGE, 0, 'circle 6.2,10.6 6.9,10.6'),
    ],
    # 3D model: a wire cube, its front face tinted.
    72: [
        (GREY, 'none', 0.8, 'line 5.5,4.5 5.5,11.5'),
        (GREY, 'none', 0.8, 'line 5.5,11.5 12.5,11.5'),
        (GREY, 'none', 0.8, 'line 1.5,14.5 5.5,11.5'),
        (DARK, 'none', 0.9, 'polyline 1.5,7.5 5.5,4.5 12.5,4.5 12.5,11.5 8.5,14.5'),
        (DARK, 'none', 0.9, 'line 8.5,7.5 12.5,4.5'),
        (DARK, LIGHT_BLUE, 0.9, 'rectangle 1.5,7.5 8.5,14.5'),
    ],
}

# The component kinds: the palettes' component button takes the picture of
# the kind chosen last from Objects > Add Component.
COMPONENT_PICTURES = {
    # Push button: a raised button with its label.
    48: [
        (DARK, LIGHT_BLUE, 0.9, 'roundrectangle 1.5,5.5 15.5,12.5 2,2'),
        (DARK, 'none', 1.1, 'line 5,9 12,9'),
    ],
    # Check box: a box with its tick.
    49: [
        (DARK, WHITE, 1.0, 'rectangle 3.5,4.5 12.5,13.5'),
        (GREEN, 'none', 1.6, 'polyline 5.5,9 7.5,11.5 11,6'),
    ],
    # List box: a list of lines, one of them chosen.
    50: [
        (DARK, WHITE, 0.9, 'rectangle 1.5,2.5 15.5,15.5'),
        ('none', BLUE, 0, 'rectangle 2.5,6.5 14.5,9.5'),
        (GREY, 'none', 1.0, 'line 3.5,4.5 12.5,4.5'),
        (WHITE, 'none', 1.0, 'line 3.5,8 12.5,8'),
        (GREY, 'none', 1.0, 'line 3.5,11.5 11.5,11.5'),
        (GREY, 'none', 1.0, 'line 3.5,13.8 10.5,13.8'),
    ],
    # Combo box: a field with its drop-down arrow.
    51: [
        (DARK, WHITE, 0.9, 'rectangle 0.5,5.5 16.5,12.5'),
        (DARK, LIGHT_BLUE, 0.9, 'rectangle 10.5,5.5 16.5,12.5'),
        ('none', DARK, 0, 'polygon 11.8,8 15.2,8 13.5,10.5'),
        (GREY, 'none', 1.0, 'line 2.5,9 8.5,9'),
    ],
    # Content pane: a page in a frame with a scroll bar.
    52: [
        (DARK, WHITE, 0.9, 'rectangle 1.5,1.5 15.5,15.5'),
        (DARK, LIGHT_BLUE, 0.9, 'rectangle 11.5,1.5 15.5,15.5'),
        ('none', BLUE, 0, 'rectangle 12.3,4 14.7,8'),
        (GREY, 'none', 1.0, 'line 3.5,4.5 9.5,4.5'),
        (GREY, 'none', 1.0, 'line 3.5,7.5 9.5,7.5'),
        (GREY, 'none', 1.0, 'line 3.5,10.5 9.5,10.5'),
        (GREY, 'none', 1.0, 'line 3.5,13.5 8,13.5'),
    ],
    # Slider: a track with its thumb.
    53: [
        (GREY, LIGHT_BLUE, 0.9, 'rectangle 1.5,8 15.5,10'),
        (DARK, BLUE, 0.9, 'polygon 7,4.5 11,4.5 11,11.5 9,13.5 7,11.5'),
    ],
    # Media player: a screen, its play button and its progress bar.
    61: [
        (DARK, FILM, 0.9, 'rectangle 1.5,1.5 15.5,11.5'),
        ('none', ORANGE, 0, 'polygon 6.5,3.5 11.5,6.5 6.5,9.5'),
        (GREY, 'none', 1.4, 'line 1.5,14.5 15.5,14.5'),
        (BLUE, 'none', 1.4, 'line 1.5,14.5 8.5,14.5'),
    ],
    # Colour picker: a swatch and the colours to choose from.
    65: [
        ('none', RED, 0, 'rectangle 1.5,1.5 5.5,5.5'),
        ('none', ORANGE, 0, 'rectangle 6.5,1.5 10.5,5.5'),
        ('none', GREEN, 0, 'rectangle 11.5,1.5 15.5,5.5'),
        ('none', BLUE, 0, 'rectangle 1.5,6.5 5.5,10.5'),
        ('none', LIGHT_BLUE, 0, 'rectangle 6.5,6.5 10.5,10.5'),
        ('none', FILM, 0, 'rectangle 11.5,6.5 15.5,10.5'),
        (DARK, ORANGE, 0.9, 'rectangle 1.5,12 15.5,15.5'),
    ],
    # Date chooser: a calendar page, one day marked.
    66: [
        (DARK, WHITE, 0.9, 'rectangle 1.5,2.5 15.5,15.5'),
        ('none', BLUE, 0, 'rectangle 1.5,2.5 15.5,5.5'),
        ('none', GREY, 0, 'rectangle 3,7.5 5,9.5'),
        ('none', GREY, 0, 'rectangle 7.5,7.5 9.5,9.5'),
        ('none', GREY, 0, 'rectangle 12,7.5 14,9.5'),
        ('none', GREY, 0, 'rectangle 3,11.5 5,13.5'),
        ('none', RED, 0, 'rectangle 7.5,11.5 9.5,13.5'),
        ('none', GREY, 0, 'rectangle 12,11.5 14,13.5'),
    ],
    # Knob: a dial with its pointer and scale.
    67: [
        (GREY, 'none', 1.0, 'arc 1,2 16,17 135,405'),
        (DARK, LIGHT_BLUE, 1.0, 'circle 8.5,9.5 8.5,4.5'),
        (DARK, 'none', 1.4, 'line 8.5,9.5 11.5,6.5'),
    ],
    # Rich text editor: its tool row over lines of text.
    68: [
        (DARK, WHITE, 0.9, 'rectangle 1.5,1.5 15.5,15.5'),
        ('none', LIGHT_BLUE, 0, 'rectangle 2.5,2.5 14.5,5.5'),
        (DARK, 'none', 1.2, 'line 4,3 4,5'),
        (BLUE, 'none', 1.2, 'line 7,3 7,5'),
        (RED, 'none', 1.2, 'line 10,3 10,5'),
        (DARK, 'none', 1.2, 'line 3.5,8.5 12.5,8.5'),
        (GREY, 'none', 1.0, 'line 3.5,11 13.5,11'),
        (GREY, 'none', 1.0, 'line 3.5,13.5 10.5,13.5'),
    ],
    # Spectrum analyser: bars of the sound's bands.
    69: [
        ('none', GREEN, 0, 'rectangle 1.5,9.5 3.5,15.5'),
        ('none', GREEN, 0, 'rectangle 4.5,4.5 6.5,15.5'),
        ('none', ORANGE, 0, 'rectangle 7.5,2.5 9.5,15.5'),
        ('none', GREEN, 0, 'rectangle 10.5,7.5 12.5,15.5'),
        ('none', GREEN, 0, 'rectangle 13.5,11.5 15.5,15.5'),
    ],
    # Menu: a menu bar with one menu open.
    73: [
        (DARK, LIGHT_BLUE, 0.9, 'rectangle 0.5,1.5 16.5,5.5'),
        (DARK, WHITE, 0.9, 'rectangle 3.5,5.5 12.5,15.5'),
        ('none', BLUE, 0, 'rectangle 4.5,8.5 11.5,10.5'),
        (GREY, 'none', 1.0, 'line 5,7.3 11,7.3'),
        (GREY, 'none', 1.0, 'line 5,13 11,13'),
    ],
    # Tree: a root and its branches.
    74: [
        (GREY, 'none', 1.0, 'polyline 3.5,4.5 3.5,13.5 8.5,13.5'),
        (GREY, 'none', 1.0, 'line 3.5,8.5 8.5,8.5'),
        (DARK, LIGHT_BLUE, 0.9, 'rectangle 1.5,1.5 5.5,5.5'),
        (DARK, WHITE, 0.9, 'rectangle 8.5,6.5 12.5,10.5'),
        (DARK, WHITE, 0.9, 'rectangle 8.5,11.5 12.5,15.5'),
        (BLUE, 'none', 1.0, 'line 13.5,8.5 16,8.5'),
    ],
}

# The effects, libraries and jQuery Mobile widgets: the palettes' effects,
# library and widget buttons take the picture of the command chosen last.
CHOICE_PICTURES = {
    # Text effects templates: a letter with its sparkle.
    33: [
        (BLUE, 'none', 2.0, 'line 2.5,4 10.5,4'),
        (BLUE, 'none', 2.0, 'line 6.5,4 6.5,15'),
        (ORANGE, 'none', 1.2, 'line 13,2 13,8'),
        (ORANGE, 'none', 1.2, 'line 10,5 16,5'),
    ],
    # Clip art: a flower.
    34: [
        (GREEN, 'none', 1.2, 'line 8.5,9 8.5,16'),
        ('none', RED, 0, 'circle 8.5,3.5 8.5,1.5'),
        ('none', RED, 0, 'circle 5,6.5 5,4.5'),
        ('none', RED, 0, 'circle 12,6.5 12,4.5'),
        ('none', RED, 0, 'circle 8.5,9 8.5,7'),
        ('none', ORANGE, 0, 'circle 8.5,6 8.5,4.8'),
    ],
    # Animated clip art: a piece of film with a star on it.
    35: [
        (FILM, FILM, 0.8, 'rectangle 1.5,2.5 15.5,14.5'),
        ('none', WHITE, 0, 'rectangle 2.5,3.5 3.5,4.5'),
        ('none', WHITE, 0, 'rectangle 2.5,12.5 3.5,13.5'),
        ('none', WHITE, 0, 'rectangle 13.5,3.5 14.5,4.5'),
        ('none', WHITE, 0, 'rectangle 13.5,12.5 14.5,13.5'),
        ('none', ORANGE, 0, 'polygon 8.5,4 9.7,7.3 13,7.3 10.3,9.3 11.3,12.5 8.5,10.5 5.7,12.5 6.7,9.3 4,7.3 7.3,7.3'),
    ],
    # Buttons library: a row of round buttons.
    36: [
        (DARK, LIGHT_BLUE, 0.9, 'roundrectangle 0.5,2.5 16.5,7.5 2,2'),
        (DARK, GREEN, 0.9, 'roundrectangle 0.5,9.5 16.5,14.5 2,2'),
        (WHITE, 'none', 1.0, 'line 5,5 12,5'),
        (WHITE, 'none', 1.0, 'line 5,12 12,12'),
    ],
    # Fade/size: a square growing out of a faint one.
    55: [
        (GREY, 'none', 0.8, 'rectangle 1.5,8.5 7.5,14.5'),
        (DARK, BLUE, 0.9, 'rectangle 6.5,2.5 15.5,11.5'),
        (GREY, 'none', 0.8, 'line 7.5,8.5 10,6'),
    ],
    # Spin/rotate: a square and the arrow it turns along.
    56: [
        (DARK, LIGHT_BLUE, 0.9, 'polygon 8.5,4.5 13,9 8.5,13.5 4,9'),
        (BLUE, 'none', 1.3, 'arc 1.5,2 15.5,16 200,340'),
        ('none', BLUE, 0, 'polygon 13.6,1.5 16.2,5.5 11.5,5.5'),
    ],
    # Drop shadow: a square with its shadow.
    57: [
        ('none', GREY, 0, 'rectangle 5.5,5.5 15.5,15.5'),
        (DARK, BLUE, 0.9, 'rectangle 2.5,2.5 12.5,12.5'),
    ],
    # Flash 8 filters: a shape with its glow.
    58: [
        ('none', LIGHT_BLUE, 0, 'circle 8.5,9 8.5,1.5'),
        (DARK, BLUE, 0.9, 'circle 8.5,9 8.5,4.5'),
    ],
    # Blend mode: two shapes mixing where they overlap.
    59: [
        ('none', ORANGE, 0, 'circle 6,7 6,2'),
        ('none', BLUE, 0, 'circle 11,11 11,6'),
        ('none', GREEN, 0, 'polygon 8.8,8 11,6 11,11 6,11 6,8.5'),
    ],
    # 3D: a plane turned in depth.
    62: [
        (DARK, LIGHT_BLUE, 0.9, 'polygon 1.5,5.5 9.5,2.5 9.5,15.5 1.5,12.5'),
        (GREY, 'none', 0.8, 'line 9.5,2.5 15.5,5.5'),
        (GREY, 'none', 0.8, 'line 9.5,15.5 15.5,12.5'),
        (BLUE, 'none', 1.2, 'line 15.5,5.5 15.5,12.5'),
    ],
    # Textillate: letters coming in one by one.
    64: [
        (BLUE, 'none', 1.6, 'line 1.5,4.5 7.5,4.5'),
        (BLUE, 'none', 1.6, 'line 4.5,4.5 4.5,14.5'),
        (GREY, 'none', 1.6, 'line 9.5,6.5 14.5,6.5'),
        (GREY, 'none', 1.6, 'line 12,6.5 12,14.5'),
        (ORANGE, 'none', 1.0, 'line 14,1.5 16,1.5'),
        (ORANGE, 'none', 1.0, 'line 12,3 16,3'),
    ],
    # Flash 10 filters: a shape under a shader's stripes.
    70: [
        (DARK, LIGHT_BLUE, 0.9, 'circle 8.5,9 8.5,2.5'),
        (BLUE, 'none', 1.2, 'line 4,6 13,6'),
        (BLUE, 'none', 1.2, 'line 2.8,9 14.2,9'),
        (BLUE, 'none', 1.2, 'line 4,12 13,12'),
    ],
    # Control group: buttons joined in a group.
    76: [
        (DARK, LIGHT_BLUE, 0.9, 'roundrectangle 1.5,1.5 15.5,15.5 2,2'),
        (DARK, 'none', 0.9, 'line 1.5,6.2 15.5,6.2'),
        (DARK, 'none', 0.9, 'line 1.5,10.8 15.5,10.8'),
    ],
    # List view: rows, each with its arrow.
    77: [
        (DARK, WHITE, 0.9, 'rectangle 1.5,1.5 15.5,15.5'),
        (GREY, 'none', 0.8, 'line 1.5,6.2 15.5,6.2'),
        (GREY, 'none', 0.8, 'line 1.5,10.8 15.5,10.8'),
        (BLUE, 'none', 1.1, 'polyline 11.5,2.5 13,4 11.5,5.5'),
        (BLUE, 'none', 1.1, 'polyline 11.5,7 13,8.5 11.5,10'),
        (BLUE, 'none', 1.1, 'polyline 11.5,11.8 13,13.3 11.5,14.8'),
    ],
    # Check box: a round box with its tick.
    79: [
        (DARK, WHITE, 1.0, 'roundrectangle 3.5,4.5 12.5,13.5 2,2'),
        (BLUE, 'none', 1.6, 'polyline 5.5,9 7.5,11.5 11,6'),
    ],
    # Radio button: a ring with its dot.
    80: [
        (DARK, WHITE, 1.0, 'circle 8,9 8,4'),
        ('none', BLUE, 0, 'circle 8,9 8,6.5'),
    ],
    # Text input: a field with its caret.
    81: [
        (DARK, WHITE, 0.9, 'roundrectangle 0.5,4.5 16.5,12.5 2,2'),
        (GREY, 'none', 1.0, 'line 3,8.5 8,8.5'),
        (BLUE, 'none', 1.2, 'line 10,6 10,11'),
    ],
    # Navbar: a bar of three buttons.
    82: [
        (DARK, LIGHT_BLUE, 0.9, 'rectangle 0.5,5.5 16.5,11.5'),
        ('none', BLUE, 0, 'rectangle 1.2,6.2 5.8,10.8'),
        (DARK, 'none', 0.9, 'line 6,5.5 6,11.5'),
        (DARK, 'none', 0.9, 'line 11,5.5 11,11.5'),
    ],
}

IMPORT_CELLS = (4, 5, 6, 71, 72)
# Pictures of straight edges only: in the small strip they are moved by
# half a pixel, so that their one-pixel lines fall on whole pixels.
SQUARE_CELLS = (5, 6, 71, 72)

# The bones palette's joint tools; a joint is a small ring, a bone a dark
# line between joints.
BONES_PICTURES = {
    # Add joint: two bones meeting at a new joint, a plus.
    22: [
        (DARK, 'none', 1.0, 'polyline 1.5,15 7,9.5 12.5,15'),
        (GREEN, WHITE, 1.1, 'circle 7,9.5 9,9.5'),
        (GREEN, 'none', 1.4, 'line 13.5,1.5 13.5,6.5'),
        (GREEN, 'none', 1.4, 'line 11,4 16,4'),
    ],
    # Delete joint: the same joint, a minus.
    23: [
        (DARK, 'none', 1.0, 'polyline 1.5,15 7,9.5 12.5,15'),
        (RED, WHITE, 1.1, 'circle 7,9.5 9,9.5'),
        (RED, 'none', 1.4, 'line 11,4 16,4'),
    ],
    # Select/move joints: a bone with its joints and the pointer.
    42: [
        (DARK, 'none', 1.0, 'line 2.5,12.5 8.5,3.5'),
        (BLUE, WHITE, 1.0, 'circle 2.5,12.5 4,12.5'),
        (BLUE, WHITE, 1.0, 'circle 8.5,3.5 10,3.5'),
        (DARK, WHITE, 0.9, 'polygon 9,6.5 9,15 11,13.2 12.4,16 13.8,15.3 12.4,12.5 15,12.5'),
    ],
    # Add a human skeleton: a figure of bones and joints.
    43: [
        (BLUE, 'none', 1.1, 'line 8.5,5 8.5,10'),
        (BLUE, 'none', 1.1, 'polyline 4,9.5 5.5,6.5 11.5,6.5 13,9.5'),
        (BLUE, 'none', 1.1, 'polyline 5,15.5 6.5,10.5 10.5,10.5 12,15.5'),
        (DARK, WHITE, 1.0, 'circle 8.5,2.8 10.2,2.8'),
        ('none', DARK, 0, 'circle 8.5,10.5 9.3,10.5'),
        ('none', DARK, 0, 'circle 8.5,6.5 9.3,6.5'),
    ],
    # Share joints: a box drawn around the joints of two bones.
    44: [
        (DARK, 'none', 1.0, 'line 1.5,15.5 7.5,8.5'),
        (DARK, 'none', 1.0, 'line 14.5,15.5 9.5,8.5'),
        (BLUE, WHITE, 1.0, 'circle 7.5,8.5 8.9,8.5'),
        (BLUE, WHITE, 1.0, 'circle 9.5,8.5 10.9,8.5'),
        (GREY, 'none', 0.9, 'line 4.5,4.5 6.5,4.5'),
        (GREY, 'none', 0.9, 'line 9.5,4.5 11.5,4.5'),
        (GREY, 'none', 0.9, 'line 4.5,12.5 6.5,12.5'),
        (GREY, 'none', 0.9, 'line 9.5,12.5 11.5,12.5'),
        (GREY, 'none', 0.9, 'line 3.5,5.5 3.5,7.5'),
        (GREY, 'none', 0.9, 'line 3.5,9.5 3.5,11.5'),
        (GREY, 'none', 0.9, 'line 13.5,5.5 13.5,7.5'),
        (GREY, 'none', 0.9, 'line 13.5,9.5 13.5,11.5'),
    ],
    # Unjoin: two bones whose joint has come apart.
    45: [
        (DARK, 'none', 1.0, 'line 1.5,15.5 5.5,9.5'),
        (DARK, 'none', 1.0, 'line 15.5,15.5 11.5,9.5'),
        (BLUE, WHITE, 1.0, 'circle 5.5,9.5 7,9.5'),
        (BLUE, WHITE, 1.0, 'circle 11.5,9.5 13,9.5'),
        (RED, 'none', 1.1, 'line 7,3 8,5.5'),
        (RED, 'none', 1.1, 'line 10,3 9,5.5'),
    ],
}


def load(path):
    text = open(path).read()
    spans = [(m.start(1), m.end(1)) for m in re.finditer(r'"([^"]*)"', text)]
    strings = [text[a:b] for a, b in spans]
    w, h, ncolors, cpp = map(int, strings[0].split()[:4])
    colours = {}
    for s in strings[1:1 + ncolors]:
        words = s[cpp:].split()
        colours[s[:cpp]] = words[words.index('c') + 1]
    return dict(text=text, spans=spans, w=w, h=h, n=ncolors, cpp=cpp, colours=colours,
                rows=[list(strings[1 + ncolors + y][x * cpp:(x + 1) * cpp] for x in range(w)) for y in range(h)])


def save(path, img):
    text, out, last = img['text'], [], 0
    first_row = 1 + img['n']
    for i, (a, b) in enumerate(img['spans']):
        if first_row <= i < first_row + img['h']:
            out.append(text[last:a])
            out.append(''.join(img['rows'][i - first_row]))
            last = b
    out.append(text[last:])
    open(path, 'w').write(''.join(out))


def rgb(colour):
    colour = colour.lstrip('#')
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def placed(prim, scale, offset):
    """The primitive with its points scaled and moved to the cell (a
    rounded rectangle's corner size only scaled)."""
    pairs = list(re.finditer(r'(-?[0-9.]+),(-?[0-9.]+)', prim))
    out, last = [], 0
    for i, m in enumerate(pairs):
        radius = prim.startswith('roundrectangle') and i == len(pairs) - 1
        x, y = float(m.group(1)) * scale, float(m.group(2)) * scale
        if not radius:
            x, y = x + offset[0], y + offset[1]
        out += [prim[last:m.start()], '%.2f,%.2f' % (x, y)]
        last = m.end()
    return ''.join(out) + prim[last:]


def render(primitives, cw, h, bg, scale, offset):
    # Drawing through -draw's own scale strokes curves as closed shapes:
    # the points are scaled here instead.
    args = ['convert', '-size', '%dx%d' % (cw, h), 'xc:' + bg]
    for stroke, fill, width, prim in primitives:
        args += ['-stroke', stroke, '-fill', fill, '-strokewidth', str(width * scale),
                 '-draw', placed(prim, scale, offset)]
    args += ['-depth', '8', 'ppm:-']
    data = subprocess.run(args, check=True, capture_output=True).stdout
    # binary PPM: P6 w h 255 then the pixels
    parts = data.split(maxsplit=4)
    pixels = parts[4]
    return [[tuple(pixels[(y * cw + x) * 3:(y * cw + x) * 3 + 3]) for x in range(cw)] for y in range(h)]


def main():
    only_blank = '--only-blank' in sys.argv
    for name, cw, (arrow_x, arrow_y), scale, offset, bones in STRIPS:
        path = os.path.join(UI, name)
        img = load(path)
        bg_key = img['rows'][0][0]
        bg = img['colours'][bg_key]
        palette = [(k, rgb(v)) for k, v in img['colours'].items() if v.startswith('#')]

        def nearest(c):
            return min(palette, key=lambda kv: sum((a - b) ** 2 for a, b in zip(kv[1], c)))[0]

        def cell_blank(cell):
            return all(img['rows'][y][x] == bg_key for y in range(img['h']) for x in range(cell * cw, (cell + 1) * cw))

        # The image import's arrow: its bluish pixels in the top right corner.
        arrow = {}
        for y in range(arrow_y + 1):
            for x in range(arrow_x, cw):
                key = img['rows'][y][IMAGE_IMPORT_CELL * cw + x]
                r, g, b = rgb(img['colours'][key])
                if key != bg_key and b - r > 40:
                    arrow[(x, y)] = key
        pictures = dict(PICTURES)
        pictures.update(COMPONENT_PICTURES)
        pictures.update(CHOICE_PICTURES)
        if bones:
            pictures.update(BONES_PICTURES)
        for cell, primitives in pictures.items():
            if only_blank and not cell_blank(cell):
                continue
            moved = offset
            if scale == 1.0 and cell in SQUARE_CELLS:
                moved = (offset[0] - 0.5, offset[1] - 0.5)
            pixels = render(primitives, cw, img['h'], bg, scale, moved)
            for y in range(img['h']):
                for x in range(cw):
                    p = pixels[y][x]
                    img['rows'][y][cell * cw + x] = bg_key if p == rgb(bg) else nearest(p)
            for (x, y), key in arrow.items() if cell in IMPORT_CELLS else ():
                img['rows'][y][cell * cw + x] = key
            print('%s: drew cell %d' % (name, cell))
        save(path, img)


if __name__ == '__main__':
    main()
