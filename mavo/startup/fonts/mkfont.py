#!/usr/bin/python3
"""Makes one drafting font of the program folder from a free ISO 3098 font:
the same outlines under the file and family name that the program installs."""
import sys
from fontTools.ttLib import TTFont

source, target, family = sys.argv[1], sys.argv[2], sys.argv[3]
font = TTFont(source)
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
font.save(target)
