// player.cpp - the statistics counters of the player records and the colour
// codes of a player's looks.
#include "player.h"
#include "cmn/shpbytes.h"

namespace
{

// Where a counter lies: the byte at which a 32-bit little-endian word is
// read, the counter's lowest bit in it, its width and whether it is signed.
struct COUNTER_PLACE {
    uint8_t offset;
    uint8_t shift;
    uint8_t width;
    uint8_t issigned;
};
const COUNTER_PLACE BATCOUNTERS[NUMBATCOUNTERS] = {
    {0, 0, 8, 0},   {1, 0, 8, 0},   {2, 0, 8, 0},    {3, 0, 8, 0},   // games, runs, rbi, stolen
    {4, 0, 8, 0},   {5, 0, 8, 0},                                    // strikeouts, walks
    {6, 0, 7, 0},   {6, 7, 9, 0},   {6, 16, 7, 0},   {6, 24, 7, 0},  // hr, assists, errors, doubles
    {10, 0, 9, 0},  {10, 9, 6, 0},  {10, 16, 10, 0}, {10, 26, 6, 0}, // 1b, cs, ab, sf
    {14, 0, 11, 0}, {14, 11, 5, 0},                                  // putouts, triples
};
const COUNTER_PLACE PITCOUNTERS[NUMPITCOUNTERS] = {
    {0, 0, 16, 0}, {2, 0, 16, 1}, {4, 0, 16, 1}, {6, 0, 8, 0},   // outs, er, hits, wins
    {7, 0, 8, 0},  {8, 0, 8, 0},  {8, 8, 6, 0},  {8, 14, 10, 0}, // losses, bb, sv, so
};

uint32_t getcounter(const void *record, COUNTER_PLACE c)
{
    const uint8_t *word = (const uint8_t *)record + c.offset;
    return getbitfield(getlittleendian(word, 4), BIT_FIELD{0, c.shift, c.width});
}

void putcounter(void *record, COUNTER_PLACE c, uint32_t value)
{
    uint8_t *word = (uint8_t *)record + c.offset;
    putlittleendian(
        word, putbitfield(getlittleendian(word, 4), BIT_FIELD{0, c.shift, c.width}, value), 4);
}

int32_t countermax(COUNTER_PLACE c)
{
    return c.issigned ? (1 << (c.width - 1)) - 1 : (int32_t)((1u << c.width) - 1u);
}

int32_t countermin(COUNTER_PLACE c)
{
    return c.issigned ? -(1 << (c.width - 1)) : 0;
}

} // namespace

uint32_t GetBattingCounter(const BATTING_STATS &s, BAT_COUNTER c)
{
    return getcounter(&s, BATCOUNTERS[c]);
}

void SetBattingCounter(BATTING_STATS &s, BAT_COUNTER c, uint32_t value)
{
    uint32_t top = (uint32_t)countermax(BATCOUNTERS[c]);
    putcounter(&s, BATCOUNTERS[c], value > top ? top : value);
}

void AddBattingCounter(BATTING_STATS &s, BAT_COUNTER c)
{
    uint32_t v = GetBattingCounter(s, c);
    if (v < (uint32_t)countermax(BATCOUNTERS[c])) putcounter(&s, BATCOUNTERS[c], v + 1);
}

uint32_t BattingCounterMax(BAT_COUNTER c)
{
    return (uint32_t)countermax(BATCOUNTERS[c]);
}

int32_t GetPitchingCounter(const PITCHING_STATS &s, PIT_COUNTER c)
{
    const COUNTER_PLACE &p = PITCOUNTERS[c];
    uint32_t v = getcounter(&s, p);
    if (p.issigned && (v & (1u << (p.width - 1)))) return (int32_t)v - (int32_t)(1u << p.width);
    return (int32_t)v;
}

void SetPitchingCounter(PITCHING_STATS &s, PIT_COUNTER c, int32_t value)
{
    const COUNTER_PLACE &p = PITCOUNTERS[c];
    if (value > countermax(p)) value = countermax(p);
    if (value < countermin(p)) value = countermin(p);
    putcounter(&s, p, (uint32_t)value);
}

void AddPitchingCounter(PITCHING_STATS &s, PIT_COUNTER c)
{
    int32_t v = GetPitchingCounter(s, c);
    if (v < countermax(PITCOUNTERS[c])) SetPitchingCounter(s, c, v + 1);
}

int32_t PitchingCounterMax(PIT_COUNTER c)
{
    return countermax(PITCOUNTERS[c]);
}

int32_t GetSkinToneIndex(int32_t code)
{
    if (code == 0) return 0;
    return code == 1 ? 2 : 1;
}

int32_t GetHairColourIndex(int32_t code)
{
    if (code == 0) return 0;
    return code == 2 ? 2 : 1;
}
