#!/usr/bin/env python3
"""Reads the bitmap, sound and binary-data tags of a SWF file with the
independent reader of python3-yaswfp (which frames the tags and hands over
their payloads) and decodes the payloads here, apart from the program's own
code. Prints one "path=value" line each:
  tag[i]=Name, and per media tag its decoded fields;
  lossless bitmaps: inflated size and the ARGB (or index/colour) words;
  JPEG bitmaps: the streams (SOI..EOI) found, each stream's frame size,
    and for DefineBitsJPEG3 whether AlphaDataOffset ends the JPEG data, and
    the inflated alpha size;
  DefineSound: the format fields, the sample count, and for ADPCM the packet
    sample counts and the samples decoded (written to a side file when asked);
  sound stream head and blocks, StartSound, DefineBinaryData.
Exit code 3 when the reader is missing, 2 when the file cannot be parsed."""
import sys
import zlib

try:
    from yaswfp import swfparser
except ImportError:
    sys.exit(3)

# The reader reads only the first stream of DefineBitsJPEG2; its payload is
# wanted whole here, as the reader gives it for the tags it does not parse.
if hasattr(swfparser.SWFParser, "_handle_tag_definebitsjpeg2"):
    del swfparser.SWFParser._handle_tag_definebitsjpeg2

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73,
         80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494,
         544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499,
         2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487,
         12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX = {2: [-1, 2], 3: [-1, -1, 2, 4], 4: [-1, -1, -1, -1, 2, 4, 6, 8],
         5: [-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16]}


class Bits:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def u(self, n):
        v = 0
        for _ in range(n):
            byte = self.pos // 8
            if byte >= len(self.data):
                raise ValueError("bits past the end")
            v = (v << 1) | ((self.data[byte] >> (7 - self.pos % 8)) & 1)
            self.pos += 1
        return v

    def s(self, n):
        v = self.u(n)
        return v - (1 << n) if v & (1 << (n - 1)) else v


def decode_adpcm(data, channels, samples):
    """The decoder of the SWF ADPCM format: packets of 4,096 samples a channel."""
    bits = Bits(data)
    n = bits.u(2) + 2
    out = [[] for _ in range(channels)]
    packets = []
    done = 0
    while done < samples:
        count = min(4096, samples - done)
        pred, idx = [0] * channels, [0] * channels
        for c in range(channels):
            pred[c] = bits.s(16)
            idx[c] = bits.u(6)
            out[c].append(pred[c])
        for _ in range(count - 1):
            for c in range(channels):
                code = bits.u(n)
                sign = code & (1 << (n - 1))
                mag = code & ((1 << (n - 1)) - 1)
                step = STEPS[idx[c]]
                delta = step >> (n - 1)
                k = 1 << (n - 2)
                while k:
                    if mag & k:
                        delta += step
                    step >>= 1
                    k >>= 1
                pred[c] = max(-32768, min(32767, pred[c] - delta if sign else pred[c] + delta))
                idx[c] = max(0, min(88, idx[c] + INDEX[n][mag]))
                out[c].append(pred[c])
        packets.append(count)
        done += count
    return n, packets, out, (len(data) * 8 - bits.pos)


def jpeg_streams(data):
    """The SOI..EOI streams of JPEG data and the frame size of each."""
    streams = []
    pos = 0
    while pos + 1 < len(data):
        if data[pos] != 0xFF or data[pos + 1] != 0xD8:
            break
        pos += 2
        size = None
        while pos + 1 < len(data):
            if data[pos] != 0xFF:
                return streams, "bad marker at %d" % pos
            marker = data[pos + 1]
            if marker == 0xD9:
                pos += 2
                break
            if pos + 3 >= len(data):
                return streams, "cut marker at %d" % pos
            length = data[pos + 2] << 8 | data[pos + 3]
            if marker in (0xC0, 0xC1, 0xC2):
                size = (data[pos + 7] << 8 | data[pos + 8], data[pos + 5] << 8 | data[pos + 6])
            pos += 2 + length
            if marker == 0xDA:
                # entropy-coded data up to the next marker that is not a stuffed byte or restart
                while pos + 1 < len(data) and not (data[pos] == 0xFF and data[pos + 1] not in (0x00,) and
                                                     not 0xD0 <= data[pos + 1] <= 0xD7):
                    pos += 1
        streams.append(size)
    return streams, "rest=%d" % (len(data) - pos)


def u16(p, i):
    return p[i] | p[i + 1] << 8


def u32(p, i):
    return p[i] | p[i + 1] << 8 | p[i + 2] << 16 | p[i + 3] << 24


def show(prefix, tag, payload, side):
    name = tag.name
    if name in ("DefineBitsLossless", "DefineBitsLossless2"):
        fmt, w, h = payload[2], u16(payload, 3), u16(payload, 5)
        print("%s.Id=%d" % (prefix, u16(payload, 0)))
        print("%s.Format=%d" % (prefix, fmt))
        print("%s.Width=%d" % (prefix, w))
        print("%s.Height=%d" % (prefix, h))
        if fmt == 3:
            colors = payload[7] + 1
            data = zlib.decompress(payload[8:])
            entry = 4 if name == "DefineBitsLossless2" else 3
            print("%s.Colors=%d" % (prefix, colors))
            print("%s.Inflated=%d" % (prefix, len(data)))
            table = [data[i * entry:(i + 1) * entry].hex() for i in range(colors)]
            print("%s.Table=%s" % (prefix, ",".join(table)))
            stride = (w + 3) // 4 * 4
            rows = data[colors * entry:]
            print("%s.Indices=%s" % (prefix, ",".join(
                rows[y * stride:y * stride + w].hex() for y in range(h))))
        else:
            data = zlib.decompress(payload[7:])
            print("%s.Inflated=%d" % (prefix, len(data)))
            print("%s.Pixels=%s" % (prefix, ",".join(data[i:i + 4].hex() for i in range(0, len(data), 4))))
    elif name in ("DefineBitsJPEG2", "DefineBitsJPEG3"):
        print("%s.Id=%d" % (prefix, u16(payload, 0)))
        if name == "DefineBitsJPEG2":
            jpeg = payload[2:]
        else:
            offset = u32(payload, 2)
            jpeg = payload[6:6 + offset]
            alpha = zlib.decompress(payload[6 + offset:])
            print("%s.AlphaInflated=%d" % (prefix, len(alpha)))
            print("%s.AlphaFirst=%s" % (prefix, alpha[:8].hex()))
        streams, rest = jpeg_streams(jpeg)
        print("%s.Streams=%d" % (prefix, len(streams)))
        print("%s.StreamEnd=%s" % (prefix, rest))
        for i, size in enumerate(streams):
            print("%s.Stream[%d]=%s" % (prefix, i, "tables" if size is None else "%dx%d" % size))
        if side:
            with open(side, "wb") as f:
                # the image stream alone, for a decoder
                start = jpeg.find(b"\xff\xd8", 2)
                f.write(jpeg[start:] if start > 0 else jpeg)
    elif name == "DefineSound":
        print("%s.Id=%d" % (prefix, u16(payload, 0)))
        b = payload[2]
        print("%s.FormatByte=%02x" % (prefix, b))
        fmt, rate, size, stereo = b >> 4, (b >> 2) & 3, (b >> 1) & 1, b & 1
        print("%s.Format=%d" % (prefix, fmt))
        print("%s.Rate=%d" % (prefix, rate))
        print("%s.Stereo=%d" % (prefix, stereo))
        count = u32(payload, 3)
        print("%s.SampleCount=%d" % (prefix, count))
        data = payload[7:]
        if fmt == 1:
            n, packets, out, spare = decode_adpcm(data, 2 if stereo else 1, count)
            print("%s.CodeBits=%d" % (prefix, n))
            print("%s.Packets=%s" % (prefix, ",".join(str(p) for p in packets)))
            print("%s.SpareBits=%d" % (prefix, spare))
            if side:
                with open(side, "w") as f:
                    f.write("\n".join(" ".join(str(v) for v in ch) for ch in out))
        elif fmt == 2:
            print("%s.SeekSamples=%d" % (prefix, u16(data, 0) - (65536 if data[1] & 0x80 else 0)))
            print("%s.Mp3Bytes=%d" % (prefix, len(data) - 2))
    elif name == "SoundStreamHead":
        bits = Bits(payload)
        bits.u(4)
        fields = [bits.u(2), bits.u(1), bits.u(1), bits.u(4), bits.u(2), bits.u(1), bits.u(1)]
        print("%s.Fields=%s" % (prefix, ",".join(str(v) for v in fields)))
        print("%s.SamplesPerFrame=%d" % (prefix, u16(payload, 2)))
        print("%s.Length=%d" % (prefix, len(payload)))
    elif name == "SoundStreamBlock":
        print("%s.SampleCount=%d" % (prefix, u16(payload, 0)))
        print("%s.Seek=%d" % (prefix, u16(payload, 2)))
        print("%s.Mp3Bytes=%d" % (prefix, len(payload) - 4))
    elif name == "StartSound":
        print("%s.Bytes=%s" % (prefix, payload.hex()))
    elif name == "DefineBinaryData":
        print("%s.Id=%d" % (prefix, u16(payload, 0)))
        print("%s.Reserved=%d" % (prefix, u32(payload, 2)))
        print("%s.Length=%d" % (prefix, len(payload) - 6))
        print("%s.Sum=%d" % (prefix, zlib.adler32(payload[6:])))


def main():
    side = sys.argv[2] if len(sys.argv) > 2 else None
    try:
        swf = swfparser.parsefile(sys.argv[1])
    except Exception as error:  # any failure of the reader is a parse failure
        print("error=%s" % error)
        sys.exit(2)
    print("tags=%d" % len(swf.tags))
    for index, tag in enumerate(swf.tags):
        prefix = "tag[%d]" % index
        print("%s=%s" % (prefix, tag.name))
        payload = getattr(tag, "raw_payload", None)
        if payload is None:
            continue
        print("%s.RawLength=%d" % (prefix, len(payload)))
        try:
            show(prefix, tag, payload, side)
        except Exception as error:  # a payload this reader cannot decode
            print("%s.error=%s" % (prefix, error))


if __name__ == "__main__":
    main()
