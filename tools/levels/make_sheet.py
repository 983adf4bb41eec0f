#!/usr/bin/env python3
"""Pictures every level on one sheet, to see at a glance that they differ and fit the screen.

    make_sheet.py PLAYTEST OUT.png [--size WxH ...] [--levels FIRST-LAST] [--scale N]

Plays the game once per window size with `playtest`, taking a shot of each level a moment after
it starts, then lays the shots out in a grid: one row of levels per window size, each shot
shrunk by the scale and numbered in its corner. Needs only Python; the PNG reading and writing
is here (8-bit RGB or RGBA, as the game writes them).
"""
import argparse, os, struct, subprocess, sys, tempfile, zlib

# A 3x5 pixel font for the level numbers.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    pixels = [[tuple(row[x * channels:x * channels + 3]) for x in range(width)] for row in rows]
    return width, height, pixels


def shrink(width, height, pixels, scale):
    # Each output pixel averages four samples spread over its block: enough for a contact sheet,
    # and far quicker than the whole block.
    offsets = [(scale // 4, scale // 4), (scale // 4, 3 * scale // 4), (3 * scale // 4, scale // 4),
               (3 * scale // 4, 3 * scale // 4)]
    out = []
    for y in range(0, height - scale + 1, scale):
        rows = [pixels[y + dy] for dy, _ in offsets]
        line = []
        for x in range(0, width - scale + 1, scale):
            samples = [rows[i][x + dx] for i, (_, dx) in enumerate(offsets)]
            line.append(tuple(sum(s[c] for s in samples) // 4 for c in range(3)))
        out.append(line)
    return len(out[0]), len(out), out


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(
        ">I", zlib.crc32(kind + body) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def stamp_number(canvas, left, top, number, size=3):
    text = str(number)
    box_w, box_h = (len(text) * 4 + 1) * size, 7 * size
    for y in range(box_h):
        for x in range(box_w):
            canvas[top + y][left + x] = (40, 40, 60)
    for i, ch in enumerate(text):
        glyph = DIGITS[int(ch)]
        for gy in range(5):
            for gx in range(3):
                if glyph[gy * 3 + gx] == "1":
                    for y in range(size):
                        for x in range(size):
                            canvas[top + (gy + 1) * size + y][left + (i * 4 + gx + 1) * size + x] = (255, 255, 255)


def shoot(playtest, data, size, levels, folder):
    lines = ["until Level_Start"]
    for n in levels:
        lines += [f"option CurrentLevelID {n}", "until Level_Start", "wait 0.6", f"shot {folder}/level_{n}.png"]
    script = os.path.join(folder, "shots.play")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
    command = [playtest, "--saves", os.path.join(folder, "saves"), "--size", size, script]
    if data:
        command[1:1] = ["--data", data]
    subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL)
    return [os.path.join(folder, f"level_{n}.png") for n in levels]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("playtest")
    parser.add_argument("out")
    parser.add_argument("--data")
    parser.add_argument("--size", action="append")
    parser.add_argument("--levels", default="1-24")
    parser.add_argument("--scale", type=int, default=4)
    parser.add_argument("--columns", type=int, default=12)
    args = parser.parse_args()
    first, last = (int(n) for n in args.levels.split("-"))
    levels = list(range(first, last + 1))
    sizes = args.size or ["540x960", "1080x2400", "1280x720"]
    tiles = []  # rows of (number, width, height, pixels)
    with tempfile.TemporaryDirectory() as folder:
        for size in sizes:
            w, h = (int(n) for n in size.split("x"))
            # Every size ends up about as tall on the sheet as the portrait phone's shots.
            scale = max(1, round(args.scale * h / 960))
            row = []
            for number, path in zip(levels, shoot(args.playtest, args.data, size, levels, folder)):
                row.append((number, *shrink(*read_png(path), scale)))
                print(f"{size} level {number}", file=sys.stderr)
            tiles.append(row)
    gap = 6
    # Every size gets a block of the same width: wider shots, fewer to a line.
    block = args.columns * (tiles[0][0][1] + gap)
    lines = []  # each line: a list of tiles that share a row of the sheet
    for row in tiles:
        columns = max(1, block // (row[0][1] + gap))
        for i in range(0, len(row), columns):
            lines.append(row[i:i + columns])
    width = max(sum(t[1] + gap for t in line) + gap for line in lines)
    height = sum(max(t[2] for t in line) + gap for line in lines) + gap
    canvas = [[(235, 235, 240)] * width for _ in range(height)]
    top = gap
    for line in lines:
        left = gap
        for number, w, h, pixels in line:
            for y in range(h):
                canvas[top + y][left:left + w] = pixels[y]
            stamp_number(canvas, left + 4, top + h - 25, number)
            left += w + gap
        top += max(t[2] for t in line) + gap
    write_png(args.out, width, height, canvas)


if __name__ == "__main__":
    main()
