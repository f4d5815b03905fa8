// Create-a-player's rules: rolled pages, the budget and the sevens, the
// name's check key by key in the disc's name font, the presets behind
// their keys, and a created player's record worked by hand field by field.
#include "screentest.h"
#include "frontend/creatlib.h"
#include "font/textman.h"
#include "league/loadsave.h"
#include "league/store.h"

#include <cstring>

namespace
{

// Fixture: it builds the name font into memory, writes a league's player database, loads it, and
// opens the master save. Every test relies on the pool starting empty, so the first store lands in
// slot 0 with id 701.
struct CreateRules : ScreenTest {
    // font() hands out this buffer's data pointer, so the bytes must stay alive through every
    // TypeNameKey and CheckPlayerName call in a test.
    BYTES namefont;
    CreateRules()
    {
        std::string error;
        EXPECT_TRUE(makefontfile("20.fnt", namefont, error)) << error;
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        // The save is initialised and then reopened before use; the two checks after it confirm it
        // is open and in use before any player is stored.
        InitMasterSave();
        ReopenMasterSave();
        EXPECT_NE(mastersave, nullptr);
        EXPECT_TRUE(MasterInUse());
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of setup: the save closes before the database it
        // refers to is freed.
        CloseMasterSave();
        FreePlayerDatabase();
    }
    const void *font() const { return namefont.data(); }
    // Types each character; the answers in order.
    std::vector<int32_t> type(char *name, int32_t *caret, const char *keys)
    {
        // Each byte of keys is sent as one key code, so this helper can only send single-byte
        // keys; two-byte codes such as 0x4B00 go straight to TypeNameKey.
        std::vector<int32_t> answers;
        for (const char *k = keys; *k; k++)
            answers.push_back(TypeNameKey(name, caret, (uint8_t)*k, font()));
        return answers;
    }
    CREATED_PLAYER batter()
    {
        // A fixed, confirmed player. Its batting page sums to 7+6+5+5+5+4+4+4 = 40, and its
        // pitching page to eight fives, also 40, so both pages use the whole budget.
        CREATED_PLAYER p{};
        std::strcpy(p.name, "Test Batter");
        // Rookie left fielder, open stance, switch hitter, throws left,
        // 6' 0", 195 lbs, black hair, skin tone 1.
        const int32_t profile[CP_PROFILEROWS] = {1, POS_LF, 0, 2, 1, 72, 195, 2, 1};
        const int32_t bat[CP_RATINGS] = {7, 6, 5, 5, 5, 4, 4, 4};
        std::memcpy(p.profile, profile, sizeof profile);
        std::memcpy(p.batter, bat, sizeof bat);
        for (int32_t &r : p.pitcher)
            r = 5;
        p.uniform = 42;
        p.armslot = 2;
        p.staminarating = 7;
        p.stamina = 255;
        p.confirmed = 1;
        // Slot -1 makes StoreCreatedPlayer take the next free slot, whereas LoadCreatedPlayer
        // fills in the slot it read from, which makes a store overwrite that slot.
        p.slot = -1;
        return p;
    }
};

TEST_F(CreateRules, RolledPagesSumToFortyWithinThreeToSix)
{
    // Rolls are random, so forty pages are drawn for each kind. A full page of 3-6 values leaves
    // no point to spend, and every RaiseRating must then return 0.
    for (int kind = 0; kind < 2; kind++)
        for (int roll = 0; roll < 40; roll++) {
            int32_t page[CP_RATINGS];
            RollPlayerRatings(page, kind);
            EXPECT_EQ(SumRatings(page), CP_BUDGET);
            for (int32_t r : page) {
                EXPECT_GE(r, 3);
                EXPECT_LE(r, 6);
            }
            // No point left: nothing can be raised.
            for (int row = 0; row < CP_RATINGS; row++)
                EXPECT_EQ(RaiseRating(page, row), 0);
        }
}

TEST_F(CreateRules, RaisingAndLoweringKeepTheBudgetAndTwoSevens)
{
    struct CASE {
        int32_t page[CP_RATINGS];
        int raise; // 1 raise, 0 lower
        int32_t row;
        int moved;
        int32_t after; // the row's value after
    };
    // Worked sums: the first page totals 40, so its raise is refused. Lowering row 3 leaves 39,
    // and that point lets row 6 go from 3 to 4. With two 7s already on the page, row 2 may not
    // rise to 7. The 38-point page holds a single 7, so its raise to 7 is taken. The last page
    // totals 25, and row 7 can fall from 4 to 3.
    const CASE cases[] = {
        {{7, 7, 6, 5, 5, 4, 3, 3}, 1, 6, 0, 3}, // no point left
        {{7, 7, 6, 5, 5, 4, 3, 3}, 0, 3, 1, 4}, // lowering frees a point
        {{7, 7, 6, 4, 5, 4, 3, 3}, 1, 6, 1, 4}, // which another rating takes
        {{7, 7, 6, 4, 5, 4, 3, 3}, 1, 2, 0, 6}, // a third 7 is refused
        {{7, 6, 6, 4, 5, 4, 3, 3}, 1, 2, 1, 7}, // a second 7 is fine
        {{7, 7, 5, 4, 5, 4, 3, 3}, 1, 0, 0, 7}, // 7 is the top
        {{7, 7, 6, 5, 5, 4, 3, 3}, 0, 6, 0, 3}, // 3 is the bottom
        {{3, 3, 3, 3, 3, 3, 3, 3}, 0, 0, 0, 3}, // nothing to lower
        {{3, 3, 3, 3, 3, 3, 3, 4}, 0, 7, 1, 3},
    };
    for (const CASE &c : cases) {
        int32_t page[CP_RATINGS];
        std::memcpy(page, c.page, sizeof page);
        int32_t sum = SumRatings(page);
        int moved = c.raise ? RaiseRating(page, c.row) : LowerRating(page, c.row);
        EXPECT_EQ(moved, c.moved) << "row " << c.row;
        EXPECT_EQ(page[c.row], c.after) << "row " << c.row;
        // An accepted step moves the sum by exactly one, and a refused one leaves it unchanged.
        EXPECT_EQ(SumRatings(page), sum + (moved ? (c.raise ? 1 : -1) : 0));
    }
}

TEST_F(CreateRules, ProfileRowsStopAtTheirLimits)
{
    // Weight 290 and height 79 sit at their tops because raising is refused there. Weight steps by
    // 5 (290 to 285), height 64 is the floor, and experience stops at 0.
    int32_t profile[CP_PROFILEROWS] = {0, 8, 2, 2, 1, 79, 290, 2, 2};
    EXPECT_EQ(StepProfile(profile, PR_POSITION, 1), 0); // no designated hitter
    EXPECT_EQ(StepProfile(profile, PR_WEIGHT, 1), 0);
    EXPECT_EQ(StepProfile(profile, PR_WEIGHT, -1), 1);
    EXPECT_EQ(profile[PR_WEIGHT], 285);
    EXPECT_EQ(StepProfile(profile, PR_HEIGHT, 1), 0);
    profile[PR_HEIGHT] = 64;
    EXPECT_EQ(StepProfile(profile, PR_HEIGHT, -1), 0);
    profile[PR_EXPERIENCE] = 0;
    EXPECT_EQ(StepProfile(profile, PR_EXPERIENCE, -1), 0);
    EXPECT_EQ(StepProfile(profile, PR_EXPERIENCE, 1), 1);
}

TEST_F(CreateRules, NewPlayerStartsInItsRanges)
{
    // NewCreatedPlayer draws random starting values, so the ranges are checked over twenty fresh
    // players rather than just one.
    for (int i = 0; i < 20; i++) {
        CREATED_PLAYER p;
        NewCreatedPlayer(&p);
        EXPECT_EQ(p.name[0], 0);
        EXPECT_GE(p.profile[PR_HEIGHT], 68);
        EXPECT_LE(p.profile[PR_HEIGHT], 72);
        EXPECT_GE(p.profile[PR_WEIGHT], 180);
        EXPECT_LE(p.profile[PR_WEIGHT], 220);
        EXPECT_EQ(p.profile[PR_WEIGHT] % 5, 0);
        EXPECT_LT(p.uniform, 100);
        EXPECT_LT(p.armslot, 4);
        EXPECT_EQ(p.staminarating, 7);
        EXPECT_EQ(p.stamina, 255);
        EXPECT_EQ(p.slot, -1);
        EXPECT_EQ(SumRatings(p.batter), 40);
        EXPECT_EQ(SumRatings(p.pitcher), 40);
    }
}

TEST_F(CreateRules, NameWordsNoLongerOrWiderThanTheReferenceWord)
{
    struct CASE {
        const char *name;
        int ok;
    };
    const CASE cases[] = {
        {"WORLDCHAMPIONS", 1},           // the reference word itself
        {"Mary Ann Smithers", 1},        //
        {"ABCDEFGHIJKLMNO", 0},          // fifteen letters
        {"Al WWWWWWWWWWWWWW", 0},        // fourteen letters, wider
        {"iiiiiiiiiiiiii iiiiiiiii", 1}, // narrow words
        {"", 1},
    };
    // CheckPlayerName measures each blank-separated word in the given font against the reference
    // word, both by letter count and by width. A word fails on either one, and an empty name
    // passes.
    for (const CASE &c : cases) {
        char name[CP_NAMEBYTES] = {};
        std::strncpy(name, c.name, CP_NAMEBYTES - 1);
        EXPECT_EQ(CheckPlayerName(name, font()), c.ok) << c.name;
    }
    // The text manager's font is put back.
    setfont(builtinfont);
    // The check swaps in the name font to measure with, so it must restore the text manager's
    // current font afterwards; the built-in W measures 8 here.
    char name[CP_NAMEBYTES] = "WIDE";
    CheckPlayerName(name, font());
    EXPECT_EQ(gettextwidth("W"), 8);
}

TEST_F(CreateRules, ATooWideNameIsRefusedKeyByKey)
{
    char name[CP_NAMEBYTES] = {};
    int32_t caret = 0;
    // How many Ws fit depends on the font's widths, so only the bounds are fixed. At least one W
    // fits, fewer than fourteen fit, and every key after the last one taken is refused.
    std::vector<int32_t> answers = type(name, &caret, "WWWWWWWWWWWWWW");
    // Each W is taken until the word would be wider than the reference.
    size_t taken = std::strlen(name);
    ASSERT_GT(taken, 0u);
    ASSERT_LT(taken, 14u);
    for (size_t i = 0; i < answers.size(); i++)
        EXPECT_EQ(answers[i], i < taken ? NA_MOVED : NA_REFUSED) << i;
    EXPECT_EQ(caret, (int32_t)taken);
    // A blank starts a new word, which may be typed again.
    EXPECT_EQ(TypeNameKey(name, &caret, ' ', font()), NA_MOVED);
    EXPECT_EQ(TypeNameKey(name, &caret, 'W', font()), NA_MOVED);
}

TEST_F(CreateRules, CaretKeysAndTheThirtyFirstCharacter)
{
    char name[CP_NAMEBYTES] = {};
    int32_t caret = 0;
    // On an empty name, Enter answers NA_BLANK rather than NA_ENTER, and an unknown character or
    // key code 0 does nothing.
    EXPECT_EQ(TypeNameKey(name, &caret, 8, font()), NA_REFUSED);      // backspace at 0
    EXPECT_EQ(TypeNameKey(name, &caret, 0x4B00, font()), NA_REFUSED); // left at 0
    EXPECT_EQ(TypeNameKey(name, &caret, 0x4D00, font()), NA_REFUSED); // right past the end
    EXPECT_EQ(TypeNameKey(name, &caret, 13, font()), NA_BLANK);       // a blank name
    EXPECT_EQ(TypeNameKey(name, &caret, '~', font()), NA_REFUSED);
    EXPECT_EQ(TypeNameKey(name, &caret, 0, font()), NA_NONE);
    // Short words up to the last place: position 30 is replaced after that.
    type(name, &caret, "ab cd ef gh ij kl mn op qr st uvwxyz");
    EXPECT_EQ(std::strlen(name), 31u);
    EXPECT_EQ(caret, CP_LASTCARET);
    EXPECT_STREQ(name, "ab cd ef gh ij kl mn op qr st z");
    EXPECT_EQ(name[CP_NAMEBYTES - 1], 0);
    // Back one, remove one: the rest moves up.
    EXPECT_EQ(TypeNameKey(name, &caret, 0x4B00, font()), NA_MOVED);
    EXPECT_EQ(TypeNameKey(name, &caret, 8, font()), NA_MOVED);
    EXPECT_STREQ(name, "ab cd ef gh ij kl mn op qr s z");
    EXPECT_EQ(caret, 28);
    EXPECT_EQ(TypeNameKey(name, &caret, 13, font()), NA_ENTER);
    EXPECT_EQ(TypeNameKey(name, &caret, 27, font()), NA_CANCEL);
    // Escape empties the whole buffer, not just the typed part.
    for (char c : name)
        EXPECT_EQ(c, 0);
}

TEST_F(CreateRules, NameKeysAreFnvOfTheUpperCasedName)
{
    // FNV-1a: 0x811C9DC5, each byte xor-ed in and multiplied by 16777619.
    EXPECT_EQ(HashPlayerName(""), 0x811C9DC5u);
    // Trailing blanks are dropped and letters are upper-cased before hashing, so "A " and "a" give
    // the same key, and "   " gives the same key as "".
    EXPECT_EQ(HashPlayerName("   "), 0x811C9DC5u);
    EXPECT_EQ(HashPlayerName("a"), 0xC40BF6CCu);
    EXPECT_EQ(HashPlayerName("A "), 0xC40BF6CCu);
    EXPECT_EQ(HashPlayerName("ab"), 0x2CD5218Au);
}

TEST_F(CreateRules, APresetNameLoadsItsValues)
{
    // Preset numbers start at 1, and 0 means no match. The lookup ignores case and trailing
    // blanks, but a prefix of a preset name does not match.
    EXPECT_EQ(FindHiddenPlayer("Odell Farquist"), 1);
    EXPECT_EQ(FindHiddenPlayer("ODELL FARQUIST  "), 1);
    EXPECT_EQ(FindHiddenPlayer("Piet Van Daalen"), 21);
    EXPECT_EQ(FindHiddenPlayer("Odell Farquis"), 0);
    int32_t profile[CP_PROFILEROWS] = {}, bat[CP_RATINGS] = {}, pitch[CP_RATINGS] = {};
    int32_t armslot = -1, uniform = -1;
    EXPECT_EQ(CopyHiddenPlayer("Nobody", profile, bat, pitch, &armslot, &uniform), 0);
    // A name that matches no preset leaves every output untouched.
    EXPECT_EQ(uniform, -1);
    EXPECT_EQ(CopyHiddenPlayer("Thaddeus Blume", profile, bat, pitch, &armslot, &uniform), 2);
    const int32_t wantprofile[CP_PROFILEROWS] = {0, POS_P, 1, 0, 0, 76, 215, 2, 1};
    const int32_t wantpitch[CP_RATINGS] = {7, 6, 5, 5, 4, 5, 4, 4};
    for (int i = 0; i < CP_PROFILEROWS; i++)
        EXPECT_EQ(profile[i], wantprofile[i]) << i;
    for (int i = 0; i < CP_RATINGS; i++)
        EXPECT_EQ(pitch[i], wantpitch[i]) << i;
    EXPECT_EQ(uniform, 44);
    EXPECT_EQ(armslot, 3);
}

TEST_F(CreateRules, EveryPresetIsAPlayerTheScreenCouldMake)
{
    // The names are listed in preset order, since CopyHiddenPlayer must return n+1 for the nth of
    // them.
    const char *names[] = {"Odell Farquist",   "Thaddeus Blume",   "Ruben Castellaw",
                           "Marek Holloway",   "Jonas Whitcombe",  "Dexter Vantreece",
                           "Elias Morrow",     "Caspar Lindqvist", "Benito Ocampo",
                           "Wendell Ashgrove", "Horace Quill",     "Santos Ybarra",
                           "Lucius Penhallow", "Amos Tenbrook",    "Gideon Farrant",
                           "Rufus Delacorte",  "Ivo Marchetti",    "Cyril Oakenfold",
                           "Tobias Kettering", "Ansel Rourke",     "Piet Van Daalen"};
    for (int n = 0; n < CP_PRESETS; n++) {
        int32_t profile[CP_PROFILEROWS], bat[CP_RATINGS], pitch[CP_RATINGS], armslot, uniform;
        ASSERT_EQ(CopyHiddenPlayer(names[n], profile, bat, pitch, &armslot, &uniform), n + 1);
        char name[CP_NAMEBYTES] = {};
        std::strcpy(name, names[n]);
        // Each preset must pass the same rules the screen enforces. Its name must fit the font.
        // Each profile row must lie within profileranges and on its step. Both pages must sum to
        // the budget with values from 3 to 7 and at most two sevens.
        EXPECT_TRUE(CheckPlayerName(name, font())) << names[n];
        for (int row = 0; row < CP_PROFILEROWS; row++) {
            const PROFILE_RANGE &r = profileranges[row];
            EXPECT_GE(profile[row], r.low) << names[n] << " row " << row;
            EXPECT_LE(profile[row], r.high) << names[n] << " row " << row;
            EXPECT_EQ((profile[row] - r.low) % r.step, 0) << names[n] << " row " << row;
        }
        for (const int32_t *page : {bat, pitch}) {
            EXPECT_EQ(SumRatings(page), CP_BUDGET) << names[n];
            int sevens = 0;
            for (int i = 0; i < CP_RATINGS; i++) {
                EXPECT_GE(page[i], 3) << names[n];
                EXPECT_LE(page[i], 7) << names[n];
                sevens += page[i] == 7;
            }
            EXPECT_LE(sevens, 2) << names[n];
        }
        EXPECT_LT(uniform, 100);
        EXPECT_LT(armslot, 4);
    }
}

TEST_F(CreateRules, ACreatedBatterIsStoredFieldByField)
{
    CREATED_PLAYER p = batter();
    ASSERT_EQ(StoreCreatedPlayer(&p), 0);
    EXPECT_EQ(GetCreatedPlayerId(0), 701);
    EXPECT_EQ(GetFreeAgentRoster()->ids[0], 701);
    EXPECT_STREQ(GetCreatedPlayerName(0), "Test Batter");
    const PLAYER_ATTR &a = *GetCreatedPlayerAttr(0);
    struct FIELD {
        ATTR_FIELD f;
        uint32_t want;
    };
    // Profile values are stored translated, not as typed. Skin tone 1 becomes 2, stance 0 becomes
    // 2, and experience 1 becomes AF_PRO 0. The batting page fills eye, contact, power and so on
    // in page order.
    const FIELD fields[] = {
        {AF_WEIGHT, 195}, {AF_HEIGHT, 72},   {AF_HAIR, 2},      {AF_UNIFORM, 42},
        {AF_BATS, 2},     {AF_PRO, 0},       {AF_POSITION, 6},  {AF_SKIN, 2}, // tone 1
        {AF_THROWS, 1},   {AF_EYE, 7},       {AF_CONTACT, 6},   {AF_POWER, 5},
        {AF_SPEED, 5},    {AF_ARM, 5},       {AF_FIELD1, 4},    {AF_FIELDING, 4},
        {AF_REACTION, 4}, {AF_DBRATING1, 0}, {AF_DBRATING2, 0}, {AF_INJUREDUNTIL, 0},
        {AF_INJURY, 0},   {AF_TEAM, 30},     {AF_STANCE, 2}, // open
    };
    for (const FIELD &f : fields)
        EXPECT_EQ(GetAttr(a, f.f), f.want) << (int)f.f;
    // The birth year is random within 60-74, and the age is derived from it as 96 minus the year.
    // For example, year 70 gives age 26.
    uint32_t year = GetAttr(a, AF_BIRTHYEAR);
    EXPECT_GE(year, 60u);
    EXPECT_LE(year, 74u);
    EXPECT_EQ(GetAttr(a, AF_AGE), 96 - year);
    EXPECT_LE(GetAttr(a, AF_BIRTHDAY), 27u);
    EXPECT_LE(GetAttr(a, AF_BIRTHMONTH), 12u);
    // The page's first rating lies in word 2's bits 0-2, its second in
    // word 1's bits 27-29, the third in word 2's bits 3-5.
    EXPECT_EQ(a.word[2] & 7u, 7u);
    EXPECT_EQ((a.word[1] >> 27) & 7u, 6u);
    EXPECT_EQ((a.word[2] >> 3) & 7u, 5u);
    // He is on the pool's roster with his id, and the save was written.
    int32_t team, slot;
    // Storing also puts the player's id on the free-agent roster and writes the save, so the
    // roster lookup must find him in slot 0.
    ASSERT_TRUE(FindPlayerTeam(701, &team, &slot));
    EXPECT_EQ(team, TEAM_FREEAGENTS);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(CountFreeAgents(), 1);
    EXPECT_TRUE(HasCreatedPlayers());
}

TEST_F(CreateRules, APitcherKeepsHisPitchRatingsInPageOrder)
{
    CREATED_PLAYER p = batter();
    p.profile[PR_POSITION] = POS_P;
    const int32_t pitch[CP_RATINGS] = {7, 6, 5, 4, 3, 5, 4, 6};
    std::memcpy(p.pitcher, pitch, sizeof pitch);
    ASSERT_EQ(StoreCreatedPlayer(&p), 0);
    const PITCHER_ATTR &pa = *GetCreatedPitcherAttr(0);
    struct FIELD {
        PITCHER_FIELD f;
        uint32_t want;
    };
    // The page order is not the field order: page entries 1 and 3 go to PF_PITCH4 and PF_PITCH8,
    // and entry 4 goes to PF_PITCH5.
    const FIELD fields[] = {
        {PF_PITCH1, 7},  {PF_PITCH4, 6},  {PF_PITCH2, 5},      {PF_PITCH8, 4},
        {PF_PITCH5, 3},  {PF_PITCH3, 5},  {PF_PITCH6, 4},      {PF_PITCH7, 6},
        {PF_ARMSLOT, 2}, {PF_STAMINA, 7}, {PF_LASTPITCHED, 0}, {PF_SOREARM, 0},
    };
    for (const FIELD &f : fields)
        EXPECT_EQ(GetPitcherField(pa, f.f), f.want) << (int)f.f;
    EXPECT_EQ(pa.stamina, 255);
}

TEST_F(CreateRules, SlotsIdsAndOverwriting)
{
    CREATED_PLAYER p = batter();
    p.confirmed = 0;
    // Nothing is stored unless confirmed is set, so the pool stays empty.
    EXPECT_EQ(StoreCreatedPlayer(&p), -1); // an unconfirmed player is never stored
    EXPECT_EQ(CountFreeAgents(), 0);
    p.confirmed = 1;
    ASSERT_EQ(StoreCreatedPlayer(&p), 0);
    ASSERT_EQ(StoreCreatedPlayer(&p), 1);
    ASSERT_EQ(StoreCreatedPlayer(&p), 2);
    // Ids follow the slot: slot 0 is 701, slot 1 is 702, and slot 2 is 703.
    EXPECT_EQ(GetCreatedPlayerId(2), 703);
    EXPECT_EQ(GetFreeAgentRoster()->ids[2], 703);
    // Slot 1 overwritten: his slot and id stay, his values change.
    ASSERT_TRUE(CreatedSlotChoosable(1));
    CREATED_PLAYER q = batter();
    // LoadCreatedPlayer turns the stored fields back into profile rows, so skin, stance and
    // experience come back as they were typed, and it sets slot to 1.
    LoadCreatedPlayer(1, &q);
    EXPECT_EQ(q.slot, 1);
    EXPECT_STREQ(q.name, "Test Batter");
    EXPECT_EQ(q.profile[PR_SKIN], 1);
    EXPECT_EQ(q.profile[PR_STANCE], 0);
    EXPECT_EQ(q.profile[PR_EXPERIENCE], 1);
    EXPECT_EQ(q.batter[0], 7);
    std::strcpy(q.name, "Other Name");
    q.uniform = 9;
    q.confirmed = 1;
    // Because q carries slot 1, the store overwrites that slot in place: its id stays 702, and the
    // pool still counts three.
    ASSERT_EQ(StoreCreatedPlayer(&q), 1);
    EXPECT_EQ(GetCreatedPlayerId(1), 702);
    EXPECT_STREQ(GetCreatedPlayerName(1), "Other Name");
    EXPECT_EQ(GetAttr(*GetCreatedPlayerAttr(1), AF_UNIFORM), 9u);
    EXPECT_EQ(CountFreeAgents(), 3);
    EXPECT_FALSE(CreatedSlotChoosable(5)); // never used
}

} // namespace
