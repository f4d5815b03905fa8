// discfonts.h - the sample disc's fonts, rendered from the DejaVu faces:
// the front end's "small.ffn", "med.ffn", "big.ffn", "stand.ffn" and "head.ffn", and
// the in-game fonts of the art folder, "helv12.pog" (packed, as the game
// unpacks it), "genv9.ffn", "12.fnt", "trekker1.fnt" and "20.fnt".
#pragma once
#include "discart.h"

#include <string>

// The font file of a name above; 0 with the reason in error for another
// name or a face that cannot be rendered.
int makefontfile(const std::string &name, BYTES &file, std::string &error);
