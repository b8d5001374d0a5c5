"""Writers for BMP, PNG and ICO files, and a reader for the BMP files written here."""

import struct
import zlib

PIXELS_PER_METRE = 2835  # 72 dots per inch


def _row_bytes(indices, bits):
    """Packs one row of palette indices at 4 or 8 bits and pads it to a multiple of 4 bytes."""
    if bits == 8:
        data = bytearray(indices)
    elif bits == 4:
        data = bytearray()
        for i in range(0, len(indices), 2):
            hi = indices[i]
            lo = indices[i + 1] if i + 1 < len(indices) else 0
            data.append((hi << 4) | lo)
    elif bits == 1:
        data = bytearray()
        for i in range(0, len(indices), 8):
            byte = 0
            for j in range(8):
                if i + j < len(indices) and indices[i + j]:
                    byte |= 0x80 >> j
            data.append(byte)
    else:
        raise ValueError('unsupported depth %d' % bits)
    while len(data) % 4:
        data.append(0)
    return bytes(data)


def _info_header(width, height, bits, colours, image_size):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_size,
                       PIXELS_PER_METRE, PIXELS_PER_METRE, colours, 0)


def _palette_bytes(palette):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)


def bmp_bytes(indices, palette, bits):
    """A complete BMP file: indices are rows top to bottom; rows are stored bottom-up."""
    height = len(indices)
    width = len(indices[0])
    if len(palette) != 1 << bits:
        raise ValueError('a %d-bit picture needs %d palette entries' % (bits, 1 << bits))
    pixel_data = b''.join(_row_bytes(row, bits) for row in reversed(indices))
    info = _info_header(width, height, bits, len(palette), len(pixel_data))
    pal = _palette_bytes(palette)
    offset = 14 + len(info) + len(pal)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixel_data), 0, 0, offset)
    return header + info + pal + pixel_data


def write_bmp(path, indices, palette, bits):
    with open(path, 'wb') as f:
        f.write(bmp_bytes(indices, palette, bits))


def read_bmp(path):
    """Reads an uncompressed 4- or 8-bit BMP; returns (header fields, palette, rows of indices)."""
    with open(path, 'rb') as f:
        data = f.read()
    magic, file_size, r1, r2, offset = struct.unpack_from('<2sIHHI', data, 0)
    (size, width, height, planes, bits, compression, image_size, xppm, yppm, used,
     important) = struct.unpack_from('<IiiHHIIiiII', data, 14)
    fields = dict(magic=magic, file_size=file_size, actual_size=len(data), reserved=(r1, r2),
                  offset=offset, header_size=size, width=width, height=height, planes=planes,
                  bits=bits, compression=compression, image_size=image_size, colours_used=used)
    count = used or (1 << bits)
    palette = []
    for i in range(count):
        b, g, r, _ = struct.unpack_from('<BBBB', data, 54 + 4 * i)
        palette.append((r, g, b))
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(abs(height)):
        src_row = (abs(height) - 1 - y) if height > 0 else y
        start = offset + src_row * stride
        raw = data[start:start + stride]
        if bits == 8:
            rows.append(list(raw[:width]))
        elif bits == 4:
            row = []
            for x in range(width):
                byte = raw[x // 2]
                row.append(byte >> 4 if x % 2 == 0 else byte & 15)
            rows.append(row)
        else:
            raise ValueError('unsupported depth %d' % bits)
    fields['stride'] = stride
    return fields, palette, rows


def png_bytes(image, transparent=None):
    """An RGBA PNG of image; None pixels (and pixels equal to `transparent`) become clear, and a
    pixel given as (r, g, b, a) keeps its own opacity."""
    raw = bytearray()
    for row in image.rows:
        raw.append(0)
        for c in row:
            if c is None or c == transparent:
                raw.extend((0, 0, 0, 0))
            else:
                raw.extend((c[0], c[1], c[2], c[3] if len(c) > 3 else 255))

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body
                + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))

    ihdr = struct.pack('>IIBBBBB', image.width, image.height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr)
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def write_png(path, image, transparent=None):
    with open(path, 'wb') as f:
        f.write(png_bytes(image, transparent))


def ico_bytes(entries):
    """An ICO file. entries: list of (indices, palette, bits, clear) where clear[y][x] is true for
    a transparent pixel; transparent pixels get index 0 in the colour bitmap and 1 in the AND mask."""
    images = []
    for indices, palette, bits, clear in entries:
        height = len(indices)
        width = len(indices[0])
        colour_rows = [[0 if clear[y][x] else indices[y][x] for x in range(width)]
                       for y in range(height)]
        xor = b''.join(_row_bytes(row, bits) for row in reversed(colour_rows))
        mask = b''.join(_row_bytes([1 if c else 0 for c in row], 1) for row in reversed(clear))
        info = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, bits, 0,
                           len(xor) + len(mask), 0, 0, 0, 0)
        body = info + _palette_bytes(palette) + xor + mask
        images.append((width, height, bits, len(palette), body))
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for width, height, bits, colours, body in images:
        out += struct.pack('<BBBBHHII', width % 256, height % 256,
                           colours if colours < 256 else 0, 0, 1, bits, len(body), offset)
        offset += len(body)
    for *_, body in images:
        out += body
    return bytes(out)


def write_ico(path, entries):
    with open(path, 'wb') as f:
        f.write(ico_bytes(entries))
