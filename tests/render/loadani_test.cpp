// The animation loader on the generated figures: the frame numbers and
// look-ups worked from the registration table, the stance packs, the frames'
// colours, hot spots and event bits, the refusals of damaged archives and
// packs, and the one-time root-motion conversion.
#include "figfixture.h"
#include "cmn/fixmath.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/shape.h"
#include "cmn/unpack.h"
#include "field/loadani.h"
#include "render/uniform.h"
#include "shell/korva.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

namespace
{

// The generated figures on drive C:, loaded.
struct Loaded : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        writefigurefiles(pc);
        ASSERT_GT(initmemmandefault(200), 0);
        lowanims = 0;
        LoadAnimations();
    }
    void TearDown() override { FreeAnimations(); }
};

const SHAPE_HEADER *frameof(const char *bank, const char *tag)
{
    const SHAPE_FILE *file = bank ? FindAnimBank(bank, nullptr) : (const SHAPE_FILE *)battercache;
    return file ? locateshapequiet(file, tag) : nullptr;
}

// Every opaque pixel is a uniform shade, a skin shade or a hair shade.
bool figurecolour(uint8_t c)
{
    return (c >= UNIFORM_FIRST && c < UNIFORM_FIRST + UNIFORM_SHADES) ||
           (c >= SKIN_FIRST && c < SKIN_FIRST + SKIN_SHADES) ||
           (c >= HAIR_FIRST && c < HAIR_FIRST + HAIR_SHADES);
}

// Each frame of every animation: its colours, its hot spot on its lowest
// opaque row, and the same event bits in every view.
void checkframes(int first, int last)
{
    for (int a = first; a <= last; a++) {
        const ANIM_DESC &d = animtable[a];
        for (int f = 0; f < d.frames; f++) {
            uint32_t bits = GetFrameEvents(animframes[d.first + f]);
            for (int v = 0; v < d.views; v++) {
                const SHAPE_HEADER *s = animframes[d.first + v * d.frames + f];
                ASSERT_NE(s, nullptr) << a << "/" << f << "/" << v;
                ASSERT_EQ(s->type, SHAPE_8);
                const uint8_t *p = shapepixels(s);
                int bottomopaque = 0;
                for (int i = 0; i < s->width * s->height; i++) {
                    ASSERT_TRUE(p[i] == 255 || figurecolour(p[i]))
                        << "animation " << a << " frame " << f << " view " << v << " colour "
                        << (int)p[i];
                    if (i / s->width == s->height - 1 && p[i] != 255) bottomopaque = 1;
                }
                EXPECT_EQ(s->cy, s->height - 1) << a << "/" << f << "/" << v;
                EXPECT_TRUE(bottomopaque) << a << "/" << f << "/" << v;
                EXPECT_TRUE(s->cx >= 0 && s->cx < s->width) << a << "/" << f << "/" << v;
                EXPECT_EQ(GetFrameEvents(s), bits) << a << "/" << f << "/" << v;
            }
        }
    }
}

} // namespace

TEST(AnimScript, EveryRowNamesItsFramesAndTheSetHas2228)
{
    char tags[TAGLISTBYTES];
    int total = 0;
    for (int a = 0; a < MAX_ANIMS; a++) {
        int n = ExpandScriptRow(a, tags, sizeof tags);
        ASSERT_EQ(n, animtable[a].frames * animtable[a].views) << "animation " << a;
        total += n;
    }
    EXPECT_EQ(total, 2228);

    struct {
        const char *notation;
        const char *tags; // null: refused
    } cases[] = {
        {"r001-003", "r001r002r003"},
        {"x401 x3 x402", "x401x401x401x402"}, // a tag of letter x, then a repeat
        {"u301-302 x2 u401", "u301u302u301u302u401"},
        {"n007 x12", "n007n007n007n007n007n007n007n007n007n007n007n007"},
        {"b003 b002", "b003b002"},
        {"r009-001", nullptr}, // a range that runs back
        {"r001-", nullptr},
        {"x2", nullptr}, // a repeat of nothing
        {"r01", nullptr},
        {"r001 x0", nullptr},
    };
    for (const auto &c : cases) {
        int n = ExpandTagList(c.notation, tags, sizeof tags);
        if (!c.tags) {
            EXPECT_EQ(n, -1) << c.notation;
            continue;
        }
        EXPECT_EQ(n, (int)std::strlen(c.tags) / 4) << c.notation;
        EXPECT_STREQ(tags, c.tags) << c.notation;
    }
    // A list longer than its buffer is refused, not cut.
    EXPECT_EQ(ExpandTagList("r001-008", tags, 4 * 7 + 1), -1);
}

// The first frames worked from the table: 2075 frames come before the
// batter's walk, 40 more before the stance animations, whose 113 frames end
// at 2228. A stance swap rewrites the same entries.
TEST_F(Loaded, FirstFramesAndTheTotalStayAfterTwoStances)
{
    struct {
        int animation, first;
    } worked[] = {{52, 813},   {98, 2075},  {99, 2115}, {100, 2139},
                  {108, 2191}, {110, 2207}, {111, 2211}};
    for (int round = 0; round < 3; round++) {
        EXPECT_EQ(animframecount, 2228) << round;
        for (const auto &w : worked)
            EXPECT_EQ(animtable[w.animation].first, w.first) << w.animation << " " << round;
        for (int i = 0; i < MAX_FRAMES; i++)
            ASSERT_EQ(animframes[i] != nullptr, i < 2228) << i;
        Loadstance(round == 0 ? 0 : 1);
    }
    EXPECT_EQ(animcount, MAX_ANIMS);
}

TEST_F(Loaded, GetAnimFrameByTheTable)
{
    struct {
        int animation, frame, direction;
        const char *bank; // null: the stance pack
        const char *tag;
        int index, mirror;
    } cases[] = {
        {0, 3, 2, "c-run.fsh", "r204", 19, 0},
        {0, 3, 6, "c-run.fsh", "r204", 19, 1},      // 6 is 2 mirrored
        {0, 9, 1, "c-run.fsh", "r108", 15, 0},      // past the end: the last frame
        {0, -4, 0, "c-run.fsh", "r001", 0, 0},      // before the start: the first
        {9, 0, 13, "r-run.fsh", "r301", 190, 1},    // 13 is 5, which is 3 mirrored
        {9, 0, -3, "r-run.fsh", "r301", 190, 1},    // -3 is 5 as well
        {10, 5, 4, "r-sprint.fsh", "p106", 211, 0}, // one view: the direction is not used
        {52, 8, 3, "f-catch.fsh", "c301", 848, 0},  // the second file of a two-file row
        {62, 16, 1, "f-lindrv.fsh", "l021", 1142, 0},
        {65, 27, 4, "f-tagrun.fsh", "n405", 1419, 0},
        {77, 200, 0, "p-relax.fsh", "r420", 1771, 0},
        {99, 1, 5, nullptr, "w000", 2116, 0},
        {108, 7, 2, nullptr, "h006", 2198, 0},
    };
    for (const auto &c : cases) {
        const SHAPE_HEADER *want = frameof(c.bank, c.tag);
        ASSERT_NE(want, nullptr) << c.tag;
        EXPECT_EQ(GetAnimFrame(c.animation, c.frame, c.direction), want)
            << c.animation << " " << c.frame;
        EXPECT_EQ(animframeindex, c.index) << c.animation << " " << c.frame;
        EXPECT_EQ(animmirror, c.mirror) << c.animation << " " << c.frame;
    }
    for (int animation : {-1, -112, 112, 1000}) {
        animmirror = 1;
        EXPECT_EQ(GetAnimFrame(animation, 0, 6), nullptr) << animation;
        EXPECT_EQ(animmirror, 0) << animation;
    }
}

TEST_F(Loaded, FramesKeepTheirColoursHotSpotsAndEvents)
{
    checkframes(0, MAX_ANIMS - 1);
    for (int stance : {0, 1}) {
        Loadstance(stance);
        checkframes(STANCEFIRSTANIM, MAX_ANIMS - 1);
    }
    // The action frames carry their bits, by (animation, frame).
    struct {
        int animation, frame;
        uint32_t bits;
    } events[] = {
        {8, 4, EV_RELEASE},             // the catcher's toss at frame 4
        {52, 4, EV_RELEASE},            // t009
        {78, 14, EV_RELEASE},           // f416, the pickoffs' release frames
        {79, 12, EV_RELEASE},           // s414
        {80, 12, EV_RELEASE},           // t415
        {66, 4, EV_CATCH},              // c405, the pitcher's event frame
        {68, 0, EV_RELEASE},            // q428
        {73, 0, EV_RELEASE},            // o428
        {70, 7, EV_SET},                // x408
        {99, 1, EV_DRIVE | EV_CONTACT}, // w000: a full swing is not checked
        {99, 2, EV_CONTACT},            // w001
        {109, 3, EV_CONTACT | EV_SET},  // b003: the bunt is held
        {65, 4, EV_TAG},                // n007
        {14, 0, 0},                     // w401 and d316 alike: no bits
        {9, 2, EV_STEP},                // r003: the right foot down
        {9, 6, EV_DRIVE},               // r007
    };
    for (const auto &e : events)
        EXPECT_EQ(GetAnimEvents(e.animation, e.frame), e.bits) << e.animation << "/" << e.frame;
    EXPECT_EQ(GetAnimEvents(112, 0), 0u);
    EXPECT_EQ(GetAnimEvents(0, 8), 0u);
    // The fireworks, both runs of twelve.
    for (int b = 0; b < 2; b++)
        for (int i = 0; i < FIREWORKFRAMES; i++)
            EXPECT_NE(fireworkframes[b][i], nullptr) << b << " " << i;
}

// The table's room is checked for the whole animation before any of its
// tags is stored: 24 frames from 2280 would end one entry past the table.
TEST_F(Loaded, AnAnimationThatWouldPassTheTableEndIsRefusedWhole)
{
    Loadstance(1); // the stance pack is the current file again
    sysconfig.exithook = nullhook;
    char tags[TAGLISTBYTES];
    ASSERT_EQ(ExpandScriptRow(99, tags, sizeof tags), 24);
    animframecount = MAX_FRAMES - 23;
    curanimdesc = 99;
    EXPECT_EQ(RegisterAnim(tags), 0);
    EXPECT_EQ(animframecount, MAX_FRAMES - 23);
    for (int i = 2228; i < MAX_FRAMES; i++)
        EXPECT_EQ(animframes[i], nullptr) << i;
    animframecount = MAX_FRAMES - 24;
    curanimdesc = 99;
    EXPECT_EQ(RegisterAnim(tags), 1);
    EXPECT_EQ(animframecount, MAX_FRAMES);
    EXPECT_NE(animframes[MAX_FRAMES - 1], nullptr);
}

// A stance outside 0..2 takes the even stance instead of a name past the
// table; the pack in "battercache" is the even one.
TEST_F(Loaded, AStanceOutsideTheRangeTakesTheEvenPack)
{
    BYTES even;
    std::string error;
    ASSERT_TRUE(makestancebank(1, even, error)) << error;
    for (int stance : {7, -1}) {
        Loadstance(0);
        Loadstance(stance);
        EXPECT_EQ(std::memcmp(battercache, even.data(), even.size()), 0) << stance;
        EXPECT_EQ(animframecount, 2228);
    }
}

// On a low-memory machine: "lfish.viv", half-size frames, and stance 2
// from "l-open.qfs".
TEST(LowAnimations, HalfSizeFramesAndTheLowPacks)
{
    TestPC pc;
    writefigurefiles(pc, 1);
    writefigurefiles(pc);
    ASSERT_GT(initmemmandefault(200), 0);
    lowanims = 1;
    LoadAnimations();
    ASSERT_NE(animarchive, nullptr);
    EXPECT_EQ(getmemsize(battercache), LOWBATTERCACHESIZE);
    EXPECT_EQ(animframecount, 2228);
    BYTES open;
    std::string error;
    ASSERT_TRUE(makestancebank(5, open, error)) << error;
    EXPECT_EQ(std::memcmp(battercache, open.data(), open.size()), 0);
    checkframes(0, MAX_ANIMS - 1);
    // A standing fielder is 29 rows high in the low frames, 58 in the full.
    int lowheight = GetAnimFrame(44, 0, 0)->height;
    FreeAnimations();
    lowanims = 0;
    LoadAnimations();
    int height = GetAnimFrame(44, 0, 0)->height;
    EXPECT_NEAR(lowheight * 2, height, 3);
    FreeAnimations();
}

// ---- refusals -------------------------------------------------------------------

namespace
{

BYTES emptybank()
{
    std::string error;
    return writeshapebank({}, "SHPI", &error);
}

// An archive of n members: the given ones first, empty banks after.
BYTES archiveof(int n, std::vector<BIGMEMBER> members = {})
{
    for (int i = (int)members.size(); i < n; i++)
        members.push_back({"pad" + std::to_string(i) + ".fsh", emptybank()});
    return writebigaligned(members, 4);
}

// The real members, with one of them replaced.
BYTES archivewith(const std::string &name, const BYTES &bank)
{
    std::vector<BIGMEMBER> members;
    ARTFONTS fonts;
    std::string error;
    EXPECT_TRUE(artfonts(fonts, error)) << error;
    EXPECT_TRUE(makeanimmembers(fonts, 0, members, error)) << error;
    for (BIGMEMBER &m : members)
        if (m.name == name) m.data = bank;
    return writebigaligned(members, 4);
}

struct Refused : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        writefigurefiles(pc);
        ASSERT_GT(initmemmandefault(200), 0);
        lowanims = 0;
    }
};

} // namespace

TEST_F(Refused, AnArchiveOf49Or51Members)
{
    for (int n : {49, 51}) {
        pc.write("art/fish.viv", archiveof(n));
        EXPECT_EXIT((tostderr(), LoadAnimations()), testing::ExitedWithCode(2),
                    "fish\\.viv - " + std::to_string(n) + " MEMBERS, NOT 50")
            << n;
    }
    // Fifty members packed without alignment: the first of them that starts
    // off a 4-byte boundary would have its records read misaligned in place.
    std::vector<BIGMEMBER> members;
    for (int i = 0; i < 50; i++)
        members.push_back({"pad" + std::to_string(i) + ".fsh", emptybank()});
    pc.write("art/fish.viv", writebig(members));
    EXPECT_EXIT((tostderr(), LoadAnimations()), testing::ExitedWithCode(2),
                "fish\\.viv pad[0-9]+\\.fsh - NOT ON A 4-BYTE BOUNDARY");
}

TEST_F(Refused, AMissingTagNamesItsFile)
{
    // c-run.fsh with its first frame renamed: r001 is no longer there.
    std::string error;
    BYTES bank;
    ASSERT_TRUE(makefigurebank("c-run.fsh", 0, bank, error)) << error;
    SHAPE_ENTRY entry;
    std::memcpy(&entry, bank.data() + sizeof(SHAPE_FILE), sizeof entry);
    ASSERT_EQ(std::string(entry.name, 4), "r001");
    bank[sizeof(SHAPE_FILE)] = 'q';
    pc.write("art/fish.viv", archivewith("c-run.fsh", bank));
    EXPECT_EXIT((tostderr(), LoadAnimations()), testing::ExitedWithCode(2),
                "c-run\\.fsh - 'r001' SHAPE NOT FOUND");
}

TEST_F(Refused, AFrameWhoseRecordsLeaveItsBank)
{
    // One frame whose event record is cut short, and one whose pixels are.
    SHPIMAGE frame;
    frame.name = "t009";
    frame.width = 2;
    frame.height = 2;
    frame.pixels = {162, 163, 164, 165};
    FRAME_EVENT event{SHAPE_EVENT, {}, EV_RELEASE};
    frame.records.push_back(BYTES((uint8_t *)&event, (uint8_t *)&event + sizeof event));
    std::string error;
    BYTES cutevent = writeshapebank({frame}, "SHPI", &error);
    cutevent.resize(cutevent.size() - 2);
    frame.records.clear();
    BYTES cutpixels = writeshapebank({frame}, "SHPI", &error);
    cutpixels.pop_back();

    pc.write("art/fish.viv", archiveof(50, {{"f-throw.fsh", cutevent}}));
    EXPECT_EXIT((tostderr(), LoadAnimations()), testing::ExitedWithCode(2),
                "fish\\.viv f-throw\\.fsh - 't009': EVENT RECORD RUNS PAST THE END OF THE FILE");
    pc.write("art/fish.viv", archiveof(50, {{"f-throw.fsh", cutpixels}}));
    EXPECT_EXIT((tostderr(), LoadAnimations()), testing::ExitedWithCode(2),
                "fish\\.viv f-throw\\.fsh - SHAPE 0 't009': PIXELS RUN PAST THE END OF THE FILE");
}

// A pack larger than "Cache", or one that unpacks to more than
// "battercache", is refused by name before anything is read into either.
TEST_F(Refused, AStancePackThatDoesNotFit)
{
    BYTES large = pattern(CACHESIZE + 1);
    BYTES zeros(BATTERCACHESIZE + 1, 0);
    BYTES overflowing = packlz(zeros.data(), zeros.size());
    ASSERT_LE(overflowing.size(), (size_t)CACHESIZE);
    pc.write("art/b-closed.qfs", large);
    pc.write("art/b-even.qfs", overflowing);
    LoadAnimations();
    ASSERT_EQ(animframecount, 2228);
    EXPECT_EXIT((tostderr(), Loadstance(0)), testing::ExitedWithCode(2),
                "b-closed\\.qfs IS 209556 BYTES, MORE THAN THE 209555 OF Cache");
    EXPECT_EXIT((tostderr(), Loadstance(1)), testing::ExitedWithCode(2),
                "b-even\\.qfs UNPACKS TO 1450001 BYTES, MORE THAN THE 1450000 OF battercache");
    FreeAnimations();
}

// A stance pack whose pack code no codec knows is refused with the pack's
// name, not the codec's nameless stop.
TEST_F(Refused, AStancePackWithAnUnknownPackCode)
{
    BYTES zeros(1000, 0);
    BYTES pack = packlz(zeros.data(), zeros.size());
    pack[0] = 0xEE;
    pc.write("art/b-closed.qfs", pack);
    LoadAnimations();
    ASSERT_EQ(animframecount, 2228);
    EXPECT_EXIT((tostderr(), Loadstance(0)), testing::ExitedWithCode(2),
                "Loadstance - .*b-closed\\.qfs HAS AN UNKNOWN PACK CODE");
    FreeAnimations();
}

// ---- root motion ------------------------------------------------------------------

TEST(RootMotion, PositionsBecomeDoubledDeltas)
{
    MOTION_STEP steps[] = {{1, 2}, {4, 6}, {5, 5}, {-3, 5}};
    MotionToDeltas(steps, 4);
    const MOTION_STEP want[] = {{0, 0}, {6, 8}, {2, -2}, {-16, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(steps[i].x, want[i].x) << i;
        EXPECT_EQ(steps[i].z, want[i].z) << i;
    }
}

// Two matches in one run: the conversion is done once, and both matches
// see the same steps (the lead-off positions 0, 3, 8, 14, ... become 0, 6,
// 10, 12, ...).
TEST(RootMotion, TwoMatchesSeeTheSameSteps)
{
    TestPC pc;
    writefigurefiles(pc);
    ASSERT_GT(initmemmandefault(200), 0);
    lowanims = 0;
    std::vector<std::vector<int>> seen;
    for (int match = 0; match < 2; match++) {
        LoadAnimations();
        PrepareMotionTables();
        std::vector<int> steps;
        for (const ANIM_DESC &d : animtable)
            if (d.motion)
                for (int i = 0; i < d.motion->count; i++) {
                    steps.push_back(d.motion->steps[i].x);
                    steps.push_back(d.motion->steps[i].z);
                }
        seen.push_back(steps);
        FreeAnimations();
    }
    EXPECT_EQ(seen[0], seen[1]);
    const int leadoff[] = {0, 6, 10, 12, 10, 4};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(animtable[17].motion->steps[i].z, leadoff[i]) << i;
}

// The tables turned with the figure (heading bit 1024) point the way the
// figure is drawn moving: forward (-1, +1) for direction 0, back for the
// collision. The heading turns as the engine turns it.
TEST(RootMotion, TurnedTablesPointTheWayTheFigureMoves)
{
    PrepareMotionTables();
    struct {
        int animation, forward; // +1 forward, -1 back
    } cases[] = {{52, 1}, {59, -1}, {62, 1}, {63, 1}};
    for (const auto &c : cases) {
        const ROOT_MOTION &m = *animtable[c.animation].motion;
        ASSERT_TRUE(m.heading & 1024) << c.animation;
        int heading = (m.heading % 1024) + 128 * 0;
        double s = getsin(heading) / 65536.0, co = getcos(heading) / 65536.0;
        double along = 0, across = 0;
        for (int i = 0; i < m.count; i++) {
            double x = m.steps[i].x * co + m.steps[i].z * s;
            double z = -m.steps[i].x * s + m.steps[i].z * co;
            along += (-x + z) / std::sqrt(2.0);
            across += (x + z) / std::sqrt(2.0);
        }
        EXPECT_GT(along * c.forward, 0) << c.animation;
        EXPECT_LT(std::fabs(across), std::fabs(along) * 0.2) << c.animation;
    }
}

// ---- the generator ------------------------------------------------------------------

TEST(FigureFiles, SameBytesEveryRunAndEveryPackFits)
{
    BYTES a, b;
    std::string error;
    ASSERT_TRUE(makefigurebank("f-throw.fsh", 0, a, error)) << error;
    ASSERT_TRUE(makefigurebank("f-throw.fsh", 0, b, error)) << error;
    EXPECT_TRUE(a == b);
    for (const auto &[name, data] : figurefiles(1)) {
        if (name.find(".qfs") == std::string::npos) continue;
        EXPECT_LE(data.size(), (size_t)CACHESIZE) << name;
        EXPECT_LE(unpacksize(data.data(), (int32_t)data.size()), LOWBATTERCACHESIZE) << name;
    }
    for (const auto &[name, data] : figurefiles()) {
        if (name.find(".qfs") == std::string::npos) continue;
        EXPECT_LE(data.size(), (size_t)CACHESIZE) << name;
        EXPECT_LE(unpacksize(data.data(), (int32_t)data.size()), BATTERCACHESIZE) << name;
    }
    EXPECT_EQ(figurebanknames().size(), 43u);
    EXPECT_EQ(figurebanktags(nullptr).size(), 66u);
}
