// onefont.h - the smallest whole font the writer makes: the one character
// 'A', 3 x 3 pixels of level 1, advancing 4; the font tests cut or damage it.
#pragma once
#include "fontwrite.h"

inline BYTES onecharfont()
{
    FONTDESC f;
    FONTGLYPH g;
    g.code = 'A';
    g.width = g.height = 3;
    g.advance = 4;
    g.levels.assign(9, 1);
    f.glyphs.push_back(g);
    return writefont(f);
}
