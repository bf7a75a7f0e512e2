#!/usr/bin/python3
"""Makes one drafting font of the program folder from a free ISO 3098 font:
the same outlines under the file and family name that the program installs,
with the Cyrillic letters that the free font lacks or draws at the wrong
height made from its own strokes, so that every letter of the drafting
alphabet stands at its height: capitals at h, small letters at 7/10 h.

    mkfont.py SOURCE.ttf TARGET.ttf "FAMILY"
"""
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont


def bounds(glyphs, name):
    pen = BoundsPen(glyphs)
    glyphs[name].draw(pen)
    return pen.bounds


def glyph_of(font, char):
    return font.getBestCmap()[ord(char)]


def put(font, name, pen, advance=None):
    """Stores the outline drawn into pen as the glyph name."""
    glyf = font["glyf"]
    glyph = pen.glyph()
    glyph.recalcBounds(glyf)
    glyf[name] = glyph
    width = font["hmtx"][name][0] if advance is None else advance
    font["hmtx"][name] = (width, getattr(glyph, "xMin", 0))


def height_of_small_letters(font, glyphs):
    """The top of the small letters without ascender (the free font's x-height)."""
    return max(bounds(glyphs, glyph_of(font, c))[3] for c in "вн")


def squeezed(font, glyphs, char, top):
    """The letter's outline scaled upright so that its top is `top`: a small
    letter that the free font draws as its capital ("з")."""
    name = glyph_of(font, char)
    x0, y0, x1, y1 = bounds(glyphs, name)
    scale = (top - y0) / (y1 - y0)
    pen = TTGlyphPen(glyphs)
    glyphs[name].draw(TransformPen(pen, (1, 0, 0, scale, 0, y0 - y0 * scale)))
    put(font, name, pen)


def stem_lowered(font, glyphs, char, top):
    """The letter with every point above `top` moved down by the stem's
    overshoot: the small soft sign that the free font draws with the
    capital's tall stem ("ь")."""
    name = glyph_of(font, char)
    glyf = font["glyf"]
    glyph = glyf[name]
    coords, _, _ = glyph.getCoordinates(glyf)
    drop = max(y for _, y in coords) - top
    if drop <= 0:
        return
    for i, (x, y) in enumerate(coords):
        if y > top + 40:  # the stem only; the bowl ends at the small letters' top
            coords[i] = (x, y - drop)
    glyph.coordinates = coords
    glyph.recalcBounds(glyf)
    font["hmtx"][name] = (font["hmtx"][name][0], glyph.xMin)


def stroke_width(font, glyphs):
    """The width of a stem: the upright stroke of "Ь"."""
    glyf = font["glyf"]
    coords, _, _ = glyf[glyph_of(font, "Ь")].getCoordinates(glyf)
    xs = sorted({x for x, y in coords if y > 1200})
    return xs[-1] - xs[0] if len(xs) >= 2 else 140


def turned_with_bar(font, glyphs, target, source, stroke):
    """"Э" from "С" (and "э" from "с"): the letter mirrored, with the middle
    stroke from its open side into the bow."""
    src = glyph_of(font, source)
    advance = font["hmtx"][src][0]
    x0, y0, x1, y1 = bounds(glyphs, src)
    pen = TTGlyphPen(glyphs)
    # Mirroring reverses the direction of the contours; reversing them again
    # keeps them filled.
    glyphs[src].draw(ReverseContourPen(TransformPen(pen, (-1, 0, 0, 1, advance, 0))))
    mx0, mx1 = advance - x1, advance - x0
    middle = (y0 + y1) / 2
    left = mx0 + (mx1 - mx0) * 0.3
    right = mx1 - stroke * 0.5
    half = stroke / 2
    # Clockwise, as the outer contours of the font run.
    pen.moveTo((left, middle - half))
    pen.lineTo((left, middle + half))
    pen.lineTo((right, middle + half))
    pen.lineTo((right, middle - half))
    pen.closePath()
    put(font, glyph_of(font, target), pen, advance)


def with_dieresis(font, glyphs, target, base, lift):
    """"Ё" and "ё": the letter with the font's combining dieresis centred
    over it, `lift` above the letter's top."""
    mark = "uni0308"
    bx0, _, bx1, by1 = bounds(glyphs, glyph_of(font, base))
    mx0, my0, mx1, _ = bounds(glyphs, mark)
    dx = (bx0 + bx1) / 2 - (mx0 + mx1) / 2
    dy = by1 + lift - my0
    pen = TTGlyphPen(glyphs)
    glyphs[glyph_of(font, base)].draw(pen)
    glyphs[mark].draw(TransformPen(pen, (1, 0, 0, 1, dx, dy)))
    put(font, glyph_of(font, target), pen, font["hmtx"][glyph_of(font, base)][0])


def repair(font):
    glyphs = font.getGlyphSet()
    small = height_of_small_letters(font, glyphs)
    stroke = stroke_width(font, glyphs)
    squeezed(font, glyphs, "з", small)
    glyphs = font.getGlyphSet()
    stem_lowered(font, glyphs, "ь", small)
    glyphs = font.getGlyphSet()
    for target, source in (("Э", "С"), ("э", "с")):
        turned_with_bar(font, glyphs, target, source, stroke)
    glyphs = font.getGlyphSet()
    # The dots stand a stroke above the letter, as over "Й" and "й".
    for target, base in (("Ё", "Е"), ("ё", "е")):
        with_dieresis(font, glyphs, target, base, stroke)


def rename(font, family):
    names = font["name"]
    postscript = family.replace(" ", "")
    for record in list(names.names):
        if record.nameID in (16, 17):
            names.removeNames(nameID=record.nameID)
    for platform, encoding, language in ((1, 0, 0), (3, 1, 0x409)):
        names.setName(family, 1, platform, encoding, language)
        names.setName("Regular", 2, platform, encoding, language)
        names.setName(family, 4, platform, encoding, language)
        names.setName(postscript, 6, platform, encoding, language)


def main():
    source, target, family = sys.argv[1], sys.argv[2], sys.argv[3]
    font = TTFont(source)
    repair(font)
    rename(font, family)
    font.save(target)


if __name__ == "__main__":
    main()
