// BIG archives and unit files: lookups by name and by position, the address
// and name forms, lists of names, and damaged directories.
#include "bigwrite.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/locatbig.h"
#include "cmn/memman.h"
#include "files_faults.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Copies the characters of s without a terminating zero, so a member's stored size equals its text
// length: 13 for "batter frames", 15 for "pitcher frames!".
std::vector<uint8_t> bytesof(const std::string &s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The tests depend on this order, on the mixed-case names and on the empty member: index 0 is
// "Batter.FSH" and index 3 is "umpire.fsh". The names with their zero bytes take 11, 12, 6 and 11
// bytes, which is where the header lengths in the next test come from.
std::vector<BIGMEMBER> members()
{
    return {
        {"Batter.FSH", bytesof("batter frames")},
        {"pitcher.fsh", bytesof("pitcher frames!")},
        {"EMPTY", {}},
        {"umpire.fsh", bytesof("ump")},
    };
}

// Pairs an archive writer with the type that typeofbigfile must report for its output, so each
// test loop checks both formats with the same assertions.
struct KIND {
    const char *what;
    std::vector<uint8_t> (*write)(const std::vector<BIGMEMBER> &);
    int type;
};

const KIND kinds[] = {
    {"BIGF", writebig, BIG_BIGF},
    {"unit file", writeunit, BIG_UNIT},
};

// Checks that the n bytes at p lie inside a before copying them into a string. A failed check is
// recorded, but the copy still happens.
std::string at(const std::vector<uint8_t> &a, void *p, int32_t n)
{
    const char *c = (const char *)p;
    EXPECT_GE(c, (const char *)a.data());
    EXPECT_LE(c + n, (const char *)a.data() + a.size());
    return std::string(c, (size_t)n);
}

TEST(BigArchive, TypeHeaderAndCount)
{
    for (const KIND &k : kinds) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> a = k.write(members());
        int32_t n = (int32_t)a.size();
        EXPECT_EQ(typeofbigfile(a.data(), n, 1), k.type);
        EXPECT_EQ(countbigentries(a.data(), n), 4);
        // The fixed part is 16 header bytes plus 8 per entry for BIGF, and 6 plus 6 per entry for
        // a unit file. Adding the 40 bytes of names gives 16+32+40 = 88 for BIGF and 6+24+40 = 70
        // for a unit file.
        int32_t fixed = k.type == BIG_BIGF ? 16 + 4 * 8 : 6 + 4 * 6;
        EXPECT_EQ(getbigheaderlength(a.data(), n, 1), fixed + 11 + 12 + 6 + 11);
    }
    std::vector<uint8_t> text = bytesof("not an archive at all");
    // With a last argument of 0, text that is not an archive gives BIG_NONE and zero counts. With
    // 1, as in the next check, it ends the process instead.
    EXPECT_EQ(typeofbigfile(text.data(), (int32_t)text.size(), 0), BIG_NONE);
    EXPECT_EQ(getbigheaderlength(text.data(), (int32_t)text.size(), 0), 0);
    EXPECT_EQ(countbigentries(text.data(), (int32_t)text.size()), 0);
    // The regex is matched against stderr. The four backslashes in the source become a regex
    // escape that matches the single backslash in "cmn\locatbig".
    EXPECT_EXIT(
        {
            tostderr();
            typeofbigfile(text.data(), (int32_t)text.size(), 1);
        },
        testing::ExitedWithCode(2),
        "typeofbigfile - FILE IS NOT A UNIT FILE\nFILE cmn\\\\locatbig");
    EXPECT_EXIT(
        {
            tostderr();
            typeofbigfile(nullptr, 0, 1);
        },
        testing::ExitedWithCode(2), "typeofbigfile - NO BIG FILE SET \\(NULL POINTER\\)");
}

TEST(BigArchive, FindByNameIgnoringCase)
{
    for (const KIND &k : kinds) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> a = k.write(members());
        int32_t n = (int32_t)a.size();
        // Preset to -1 so the checks show that the call wrote both outputs.
        int32_t offset = -1, size = -1;
        // The arguments are the name, an index of 0, the two outputs and a final 0 for the quiet
        // form. The return value is the name as spelled in the archive, not as spelled in the
        // query.
        const char *name = locatebigentrya(a.data(), n, "PITCHER.FSH", 0, &offset, &size, 0);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, "pitcher.fsh");
        EXPECT_EQ(size, 15);
        EXPECT_EQ(at(a, a.data() + offset, size), "pitcher frames!");
        EXPECT_EQ(at(a, locatebigentryadr(a.data(), n, "batter.fsh"), 13), "batter frames");
        // The zero-length EMPTY lies between pitcher and umpire, so umpire starts right after
        // pitcher's 15 bytes.
        EXPECT_EQ(locatebigoffset(a.data(), n, "Umpire.Fsh"), offset + 15);
        EXPECT_NE(locatebigentrya(a.data(), n, "empty", 0, &offset, &size, 0), nullptr);
        EXPECT_EQ(size, 0);
        // Only whole names match.
        for (const char *missing : {"PITCHER", "pitcher.fsh2", "itcher.fsh", ""}) {
            SCOPED_TRACE(missing);
            // Reset to -1 so the zeros checked below show that a failed lookup clears both
            // outputs.
            offset = size = -1;
            EXPECT_EQ(locatebigentrya(a.data(), n, missing, 0, &offset, &size, 0), nullptr);
            EXPECT_EQ(offset, 0);
            EXPECT_EQ(size, 0);
            EXPECT_EQ(locatebigentryadrquiet(a.data(), n, missing), nullptr);
            EXPECT_EQ(locatebigoffsetquiet(a.data(), n, missing), 0);
        }
    }
}

TEST(BigArchive, FindByPosition)
{
    for (const KIND &k : kinds) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> a = k.write(members());
        int32_t n = (int32_t)a.size();
        char buffer[32];
        EXPECT_STREQ(getbigentryname(a.data(), n, 0, buffer, sizeof buffer), "Batter.FSH");
        EXPECT_STREQ(getbigentryname(a.data(), n, 3, buffer, sizeof buffer), "umpire.fsh");
        EXPECT_EQ(at(a, locatebigindexadr(a.data(), n, 1), 15), "pitcher frames!");
        // Index equal to the count, or negative: nothing.
        for (int index : {4, 5, -1}) {
            // "stale" shows that a failed lookup empties the caller's buffer rather than leaving
            // it unchanged.
            std::strcpy(buffer, "stale");
            EXPECT_EQ(getbigentryname(a.data(), n, index, buffer, sizeof buffer), nullptr);
            EXPECT_STREQ(buffer, "");
            EXPECT_EQ(locatebigindexadr(a.data(), n, index), nullptr);
        }
        // The name is cut to the caller's buffer.
        char small[5];
        // A 5-byte buffer holds 4 characters and the zero byte.
        EXPECT_STREQ(getbigentryname(a.data(), n, 1, small, sizeof small), "pitc");
    }
}

TEST(BigArchive, MissingEntryStopsInFatalForms)
{
    std::vector<uint8_t> a = writebig(members());
    int32_t n = (int32_t)a.size();
    EXPECT_EXIT(
        {
            tostderr();
            locatebigentryadr(a.data(), n, "catcher.fsh");
        },
        testing::ExitedWithCode(2),
        "locatebigentrya: ENTRY \"catcher.fsh\" NOT FOUND\nFILE cmn\\\\locatbig");
    // A null name with index 9 looks up by position. The final 1 selects the fatal form, which
    // exits because there are only 4 entries.
    EXPECT_EXIT(
        {
            tostderr();
            locatebigentrya(a.data(), n, nullptr, 9, nullptr, nullptr, 1);
        },
        testing::ExitedWithCode(2), "locatebigentrya: ENTRY #9 NOT FOUND");
}

TEST(BigArchive, ListOfNames)
{
    std::vector<uint8_t> a = writebig(members());
    int32_t n = (int32_t)a.size();
    const std::string list = "umpire.fsh,BATTER.FSH,nobody,pitcher.fsh";
    void *results[4] = {};
    // The results follow the list order, with null for a missing name. The return value is 0 when
    // any name is missing and 1 when all are found, and the zero-length EMPTY counts as found.
    EXPECT_EQ(locatebigsquiet(a.data(), n, list.c_str(), results), 0);
    EXPECT_EQ(list, "umpire.fsh,BATTER.FSH,nobody,pitcher.fsh"); // untouched
    EXPECT_EQ(at(a, results[0], 3), "ump");
    EXPECT_EQ(at(a, results[1], 13), "batter frames");
    EXPECT_EQ(results[2], nullptr);
    EXPECT_EQ(at(a, results[3], 15), "pitcher frames!");
    EXPECT_EQ(locatebigsquiet(a.data(), n, "umpire.fsh,EMPTY", results), 1);
    // The fatal message quotes the rest of the list, starting at the first missing name.
    EXPECT_EXIT(
        {
            tostderr();
            locatebigsfatal(a.data(), n, list.c_str(), results);
        },
        testing::ExitedWithCode(2), "locatebigs - FILE NOT FOUND <nobody,pitcher.fsh>");
}

// The walk examines an entry that starts before the directory end even when
// its name runs past it, and stops at the first entry that starts at or
// behind it.
TEST(BigArchive, WalkEndsAtDirectoryEnd)
{
    std::vector<uint8_t> a = writebig(members());
    int32_t n = (int32_t)a.size();
    // Directory end inside the second entry's name.
    uint32_t end = 16 + 8 + 11 + 8 + 3;
    // Stores the directory end as a big-endian 32-bit value in header bytes 12 to 15. Here it is
    // 46, which falls 3 bytes into "pitcher.fsh".
    a[12] = 0, a[13] = 0, a[14] = (uint8_t)(end >> 8), a[15] = (uint8_t)end;
    // The pitcher entry starts at 16+8+11 = 35, which is before 46, so it is examined. EMPTY
    // starts at 35+8+12 = 55, which is not.
    EXPECT_NE(locatebigentryadrquiet(a.data(), n, "pitcher.fsh"), nullptr);
    EXPECT_EQ(locatebigentryadrquiet(a.data(), n, "EMPTY"), nullptr);
    // Directory end right at the second entry.
    end = 16 + 8 + 11;
    // Only the low byte changes, because byte 14 already holds 0 from 46 >> 8.
    a[15] = (uint8_t)end;
    EXPECT_EQ(locatebigentryadrquiet(a.data(), n, "pitcher.fsh"), nullptr);
    EXPECT_NE(locatebigentryadrquiet(a.data(), n, "Batter.fsh"), nullptr);
}

// Damage that would send a lookup outside the archive gives "not found",
// or the fatal message, never a read or an address outside it.
TEST(BigArchive, DamagedArchivesAreRefused)
{
    struct CASE {
        const char *what;
        void (*damage)(std::vector<uint8_t> &a);
        const char *name; // the lookup that must fail
    } cases[] = {
        {"directory end past the archive", [](std::vector<uint8_t> &a) { a[12] = 0x7F; },
         "Batter.FSH"},
        {"member data past the archive",
         [](std::vector<uint8_t> &a) { a[16 + 19 + 4] = 0x01; }, // size of the second entry
         "pitcher.fsh"},
        {"member offset past the archive", [](std::vector<uint8_t> &a) { a[16] = 0x40; },
         "Batter.FSH"},
        {"name without its zero byte",
         [](std::vector<uint8_t> &a) {
             // Cut to 28 bytes: 16 header bytes, 8 entry bytes and the first 4 bytes of
             // "Batter.FSH".
             a.resize(16 + 8 + 4); // the archive cut inside the first name
             a[12] = a[13] = a[14] = 0;
             // The first entry starts at 16, before 17, so the walk examines it, and its name runs
             // to the end of the buffer without a zero.
             a[15] = 17; // the directory ends inside it too
         },
         "Batter.FSH"},
        {"header cut short", [](std::vector<uint8_t> &a) { a.resize(12); }, "Batter.FSH"},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> a = writebig(members());
        c.damage(a);
        a.shrink_to_fit(); // the sanitizer sees any read past the end
        int32_t n = (int32_t)a.size();
        int32_t offset = -1, size = -1;
        EXPECT_EQ(locatebigentrya(a.data(), n, c.name, 0, &offset, &size, 0), nullptr);
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(size, 0);
        char buffer[16];
        // The result is not checked here; the call only has to stay inside the buffer.
        getbigentryname(a.data(), n, 0, buffer, sizeof buffer);
        void *results[1];
        EXPECT_EQ(locatebigsquiet(a.data(), n, c.name, results), 0);
    }
    std::vector<uint8_t> a = writebig(members());
    // A directory end of at least 0x7F000000 lies far past the archive, and the fatal form reports
    // it as damage rather than as a missing entry.
    a[12] = 0x7F;
    EXPECT_EXIT(
        {
            tostderr();
            locatebigentryadr(a.data(), (int32_t)a.size(), "Batter.FSH");
        },
        testing::ExitedWithCode(2), "locatebigentrya: DIRECTORY DAMAGED");
}

TEST(BigArchive, UnitFileLimits)
{
    // A member of 0x1000000 bytes makes the unit writer return nothing, while the BIGF writer
    // still produces an archive.
    std::vector<BIGMEMBER> big = {{"huge", std::vector<uint8_t>(0x1000000)}};
    EXPECT_TRUE(writeunit(big).empty());
    EXPECT_FALSE(writebig(big).empty());
}

// An archive loaded whole into a block, its members used in place.
TEST(BigArchive, LoadedArchive)
{
    TestPC pc;
    initmemmandefault(50);
    pc.write("ART/FISH.VIV", writebig(members()));
    // The backslash path reaches the file written with forward slashes. The lookup below works on
    // the loaded block directly.
    MEM_BLOCK *b = loadfilequiet("ART\\FISH.VIV", 0);
    ASSERT_NE(b, nullptr);
    void *member = locatebigentryadr(getmemaddress(b), getmemlength(b), "Pitcher.fsh");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(std::memcmp(member, "pitcher frames!", 15), 0);
}

} // namespace
