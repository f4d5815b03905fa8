/*
 * Builds the figure animation archive and three stance packs from the art fonts, caching the bytes
 * per detail level in static storage so each level is built only on its first call;
 * writefigurefiles then copies the cached files under art/ on a test PC.
 */
#include "figfixture.h"
#include "discfigs.h"
#include "field/loadani.h"

#include <gtest/gtest.h>

const std::vector<std::pair<std::string, BYTES>> &figurefiles(int low)
{
    static std::vector<std::pair<std::string, BYTES>> sets[2];
    std::vector<std::pair<std::string, BYTES>> &files = sets[low ? 1 : 0];
    if (!files.empty()) return files;
    ARTFONTS fonts;
    std::string error;
    EXPECT_TRUE(artfonts(fonts, error)) << error;
    std::vector<std::string> names = {low ? LOWANIMARCHIVE : ANIMARCHIVE};
    // The low-detail set takes stance packs 3 to 5, the full set 0 to 2.
    for (int i = 0; i < 3; i++)
        names.push_back(stancepacks[i + (low ? 3 : 0)]);
    for (const std::string &name : names) {
        BYTES data;
        EXPECT_TRUE(makefigurefile(fonts, name, data, error)) << error;
        files.push_back({name, data});
    }
    return files;
}

void writefigurefiles(const TestPC &pc, int low)
{
    for (const auto &[name, data] : figurefiles(low))
        pc.write("art/" + name, data);
}
