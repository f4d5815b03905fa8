// discfigs.cpp - the sample disc's figure files, by name.
#include "discfigs.h"
#include "figwrite.h"
#include "field/loadani.h"

int makefigurefile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    if (name == ANIMARCHIVE) return makeanimarchive(fonts, 0, out, error);
    if (name == LOWANIMARCHIVE) return makeanimarchive(fonts, 1, out, error);
    // The stance packs are tried in table order, and the first one whose name matches is built by
    // its index; any other name falls through to the error.
    for (int i = 0; i < STANCEPACKS; i++)
        if (name == stancepacks[i]) return makestancepack(i, out, error);
    error = name + ": not a figure file";
    return 0;
}
