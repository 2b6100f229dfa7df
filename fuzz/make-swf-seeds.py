#!/usr/bin/env python3
# Writes the crafted SWF seeds of the import's fuzz targets into the folder
# given: a DefineShape4 of every kind of line record, more definitions than
# the import's tables hold, a font whose glyph offsets all name one outline,
# bitmaps past the import's total of pixels, a frame script of one long
# chain of operators (also as a raw action list, "action-chain", for the
# translator's target) and frames that each move one of two thousand
# objects shown (every key frame a copy of them all). Run: fuzz/make-swf-seeds.py fuzz/seeds/swf, then
# move action-chain to fuzz/seeds/swf-actions.
import struct, zlib, sys, os
out = sys.argv[1]
class Bits:
    def __init__(s): s.b=bytearray(); s.n=0
    def put(s, v, c):
        for i in range(c-1,-1,-1):
            if s.n%8==0: s.b.append(0)
            if (v>>i)&1: s.b[-1] |= 0x80>>(s.n%8)
            s.n+=1
    def sput(s, v, c): s.put(v & ((1<<c)-1), c)
def sbits(*vals):
    n=1
    for v in vals:
        while not (-(1<<(n-1)) <= v < (1<<(n-1))): n+=1
    return n
def rect(a,b,c,d):
    s=Bits(); n=sbits(a,b,c,d); s.put(n,5)
    for v in (a,b,c,d): s.sput(v,n)
    return bytes(s.b)
def tag(code, body):
    if len(body) < 63: return struct.pack('<H', code<<6 | len(body)) + body
    return struct.pack('<HI', code<<6 | 63, len(body)) + body
def swf(tags, version=8, frames=1, compressed=True):
    body = rect(0,11000,0,8000) + struct.pack('<HH', 0x0C00, frames) + b''.join(tags)
    length = 8 + len(body)
    if compressed: return b'CWS' + bytes([version]) + struct.pack('<I', length) + zlib.compress(body, 9)
    return b'FWS' + bytes([version]) + struct.pack('<I', length) + body
def place(depth, cid, tx=0, ty=0):
    s=Bits(); s.put(0,1); s.put(0,1); n=sbits(tx,ty); s.put(n,5); s.sput(tx,n); s.sput(ty,n)
    return tag(26, bytes([0x06]) + struct.pack('<HH', depth, cid) + bytes(s.b))
def square_records(x,y,w,line):
    s=Bits(); s.put(1,4); s.put(1 if line else 0,4)
    s.put(0,1); s.put(0x0D if line else 0x05,5)
    n=sbits(x,y); s.put(n,5); s.sput(x,n); s.sput(y,n); s.put(1,1)
    if line: s.put(1,1)
    for dx,dy in ((w,0),(0,w),(-w,0),(0,-w)):
        n=max(sbits(dx,dy),2); s.put(1,1); s.put(1,1); s.put(n-2,4); s.put(1,1); s.sput(dx,n); s.sput(dy,n)
    s.put(0,6)
    return bytes(s.b)
def shape3(cid, x=0, y=0, w=400):
    body = struct.pack('<H', cid) + rect(x,x+w,y,y+w) + bytes([1, 0, 255,0,0,255]) + bytes([0]) + square_records(x,y,w,False)
    return tag(32, body)
def shape4(cid, caps):
    body = struct.pack('<H', cid) + rect(-40,440,-40,440) + rect(0,400,0,400) + bytes([0x01])
    body += bytes([1, 0, 255,255,0,255]) + bytes([len(caps)])
    for start, join, end, fill in caps:
        body += struct.pack('<H', 40)
        s=Bits(); s.put(start,2); s.put(join,2); s.put(1 if fill else 0,1); s.put(0,3); s.put(0,5); s.put(0,1); s.put(end,2)
        body += bytes(s.b)
        if join == 2: body += struct.pack('<H', 0x0300)
        body += bytes([0x10]) + b'\x00' + bytes([2, 0,255,0,0,255, 255,0,0,255,255]) if fill else bytes([0,0,255,255])
    body += square_records(0,0,400,True)
    return tag(83, body)
show = tag(1, b''); end = tag(0, b'')
def glyph(points):
    s=Bits(); s.put(1,4); s.put(0,4); s.put(0,1); s.put(0x05,5)
    x0,y0=points[0]; n=sbits(x0,y0); s.put(n,5); s.sput(x0,n); s.sput(y0,n); s.put(1,1)
    for i in range(1,len(points)+1):
        x,y=points[i%len(points)]; px,py=points[i-1]; dx,dy=x-px,y-py
        n=max(sbits(dx,dy),2); s.put(1,1); s.put(1,1); s.put(n-2,4); s.put(1,1); s.sput(dx,n); s.sput(dy,n)
    s.put(0,6); return bytes(s.b)
def write(name, data):
    open(os.path.join(out, name), 'wb').write(data); print(name, len(data))

# DefineShape4 with round, square and miter, and gradient-filled lines.
write('shape4-line-styles.swf', swf([shape4(1, [(0,0,0,False),(2,2,2,False),(1,1,1,True)]), place(1,1,200,200), show, end]))
# Definitions past the table's limit, the first and the last placed.
defs = [shape3(i, 0, 0, 400) for i in range(1, 2101)]
write('definitions-past-limit.swf', swf(defs + [place(1,1), place(2,2100,400,0), show, place(1,0,800,0), show, end], frames=2))
# A font of 4000 glyphs whose offsets all name one outline of 2000 edges.
pts = [((i%2)*100, i*10) for i in range(2000)]
g = glyph(pts)
n = 4000
font = struct.pack('<H', 1) + struct.pack('<H', 2*n)*n + g
write('font-shared-glyphs.swf', swf([tag(10, font), show, end]))
# Colour-mapped bitmaps of 16 Mpixels each, nine of them: past the total.
raw = zlib.compress(bytes(4*3) + bytes(4096*4096), 9)
bm = []
for i in range(5):
    bm.append(tag(20, struct.pack('<HBHHB', 10+i, 3, 4096, 4096, 3) + raw))
write('bitmaps-past-total.swf', swf(bm + [show, end], compressed=False))
# A frame script of one long chain of additions.
def push(text):
    b = text.encode() + b'\0'
    return bytes([0x96]) + struct.pack('<H', len(b)+1) + b'\0' + b
acts = push('x') + push('a') + (push('v') + b'\x47') * 5000 + b'\x1d\x07\x00'
write('action-chain.swf', swf([tag(12, acts), show, end]))
open(os.path.join(out, 'action-chain'), 'wb').write(bytes([0x06]) + acts)
# 1,990 objects shown, then 60,000 frames that each move the first.
def move(depth, tx, ty):
    s=Bits(); s.put(0,1); s.put(0,1); n=sbits(tx,ty); s.put(n,5); s.sput(tx,n); s.sput(ty,n)
    return tag(26, bytes([0x05]) + struct.pack('<H', depth) + bytes(s.b))
shown = [shape3(i, 0, 0, 40) for i in range(1, 1991)] + [place(i, i, (i%40)*200, (i//40)*150) for i in range(1, 1991)]
write('frames-of-copies.swf', swf(shown + [show] + [move(1, f%1000, 0) + show for f in range(60000)] + [end], frames=60001 % 65536))
