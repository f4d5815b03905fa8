// The game's random numbers: the library generator at one machine, the
// shared table in a link game, the set-up blocks and the connect exchange
// between two machines (two processes joined by pipes).
#include "game/random.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

const uint32_t INITIAL[6] = {0xF22D0E56u, 0x883126E9u, 0xC624DD2Fu,
                             0x0702C49Cu, 0x9E353F7Du, 0x6FDF3B64u};

const int32_t CALLERWORDS[NUMSETUPWORDS] = {3, 3, -1, 1, 4, 2, 25, 1, 1, 0, 2, 1, 1, 1, 0, 0};
const int32_t ANSWERWORDS[NUMREPLYWORDS] = {17, 0, 2, 0};

// A link in one process whose replies the test scripts.
struct SCRIPT {
    int syncs = 0, syncfailat = -1; // the sync that fails (0 = first)
    int side = 0;
    int closed = 0;
    const void *reply = nullptr;
    int32_t replylength = 0;
} script;

RANDOM_LINK scriptedlink()
{
    return RANDOM_LINK{
        [] { return 1; },
        [] { return script.closed ? 1 : 2; },
        [] { return script.side; },
        [] { return script.syncs++ == script.syncfailat ? 0 : 1; },
        [](const void *, int32_t) { return 1; },
        [](int32_t, int32_t *length) {
            *length = script.replylength;
            return script.reply;
        },
        [](int32_t) { script.closed = 1; },
    };
}

} // namespace

TEST(Random, OneMachineDrawsTheLibraryGeneratorAndLeavesTheTableAlone)
{
    for (int i = 0; i < RANDTABSIZE; i++)
        randtab[i] = 0xA5000000u + (uint32_t)i;
    randidx = 5;
    // From the initial state (a seed of tick 0), worked by hand: s4 + s5
    // carries into s3, s1 + s2 carries into the result, s5 steps by one.
    std::memcpy(randomstate, INITIAL, sizeof INITIAL);
    EXPECT_EQ(NextRandom(), 0x559A51EDu);
    EXPECT_EQ(NextRandom(), 0x274EA7F5u);
    EXPECT_EQ(randidx, 5);
    for (int i = 0; i < RANDTABSIZE; i++)
        EXPECT_EQ(randtab[i], 0xA5000000u + (uint32_t)i);
}

TEST(Random, SeedMixesTheTimerTicksIntoTheInitialStateOncePerRun)
{
    TestPC pc; // a new run, not yet seeded
    // Ticks 3: 3 shifted by 0, 5, ... 30 is 0xC6318C63 (bits 30 and 31 from
    // the last shift); each initial word is XORed with it.
    const uint32_t seeded[6] = {0x341C8235u, 0x4E00AA8Au, 0x0015514Cu,
                                0xC13348FFu, 0x5804B31Eu, 0xA9EEB707u};
    timerticks = 3;
    EXPECT_EQ(SeedRandom(), 0);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(randomstate[i], seeded[i]) << "word " << i;

    timerticks = 77;
    EXPECT_EQ(SeedRandom(), 0);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(randomstate[i], seeded[i]) << "word " << i;
}

TEST(Random, LinkGameDrawsTheTableAndWrapsAtTwoHundred)
{
    randomlink = scriptedlink();
    for (int i = 0; i < RANDTABSIZE; i++)
        randtab[i] = (uint32_t)i * 3 + 1;
    randidx = -1;
    for (int i = 0; i < RANDTABSIZE; i++)
        ASSERT_EQ(NextRandom(), (uint32_t)i * 3 + 1);
    EXPECT_EQ(NextRandom(), 1u); // the 201st draw is word 0 again
    EXPECT_EQ(randidx, 0);

    struct {
        int32_t set;
        uint32_t next;
    } realign[] = {{0, 4}, {17, 55}, {198, 598}, {199, 1}, {-7, 1}, {4000, 1}};
    for (auto r : realign) {
        randidx = r.set;
        EXPECT_EQ(NextRandom(), r.next) << "randidx " << r.set;
    }
}

TEST(Random, SetupBlockLayout)
{
    EXPECT_EQ(sizeof(LINK_SETUP), 864u);
    EXPECT_EQ(offsetof(LINK_SETUP, words), 800u);
    EXPECT_EQ(sizeof(LINK_SETUP_REPLY), 44u);
    EXPECT_EQ(offsetof(LINK_SETUP_REPLY, randtab), 16u);

    uint32_t table[RANDTABSIZE];
    for (int i = 0; i < RANDTABSIZE; i++)
        table[i] = 0x01020304u * (uint32_t)(i + 1);
    int32_t words[NUMSETUPWORDS];
    for (int i = 0; i < NUMSETUPWORDS; i++)
        words[i] = 100 + i;
    LINK_SETUP block;
    BuildLinkSetup(&block, table, words);
    uint8_t bytes[864];
    std::memcpy(bytes, &block, sizeof bytes);
    auto word = [&](int n) {
        return (uint32_t)bytes[4 * n] | (uint32_t)bytes[4 * n + 1] << 8 |
               (uint32_t)bytes[4 * n + 2] << 16 | (uint32_t)bytes[4 * n + 3] << 24;
    };
    for (int i = 0; i < RANDTABSIZE; i++)
        EXPECT_EQ(word(i), table[i]);
    for (int i = 0; i <= 12; i++)
        EXPECT_EQ(word(200 + i), 100u + (uint32_t)i);
    EXPECT_EQ(word(213), 114u); // set-up word 14
    EXPECT_EQ(word(214), 113u); // set-up word 13
    EXPECT_EQ(word(215), 115u);

    LINK_SETUP_REPLY reply;
    BuildLinkReply(&reply, table, ANSWERWORDS);
    for (int i = 0; i < NUMREPLYWORDS; i++)
        EXPECT_EQ(table[i], (uint32_t)ANSWERWORDS[i]);
    uint8_t rbytes[44];
    std::memcpy(rbytes, &reply, sizeof rbytes);
    for (int i = 0; i < 11; i++) {
        uint32_t w;
        std::memcpy(&w, rbytes + 4 * i, 4);
        EXPECT_EQ(w, table[i]) << "reply word " << i;
    }
}

TEST(Random, ReceivedSetupBlockIsCheckedBeforeItIsTaken)
{
    uint32_t table[RANDTABSIZE];
    for (int i = 0; i < RANDTABSIZE; i++)
        table[i] = (uint32_t)i;
    LINK_SETUP good;
    BuildLinkSetup(&good, table, CALLERWORDS);

    struct {
        const char *what;
        int word; // set-up word to change, -1 none
        int32_t value;
        int32_t length;
        bool taken;
    } cases[] = {
        {"exact block", -1, 0, 864, true},
        {"one byte short", -1, 0, 863, false},
        {"one byte long", -1, 0, 865, false},
        {"team 31", LS_TEAM, 31, 864, false},
        {"team -1", LS_TEAM, -1, 864, false},
        {"team 30", LS_TEAM, 30, 864, true},
        {"stadium 30", LS_STADIUM, 30, 864, false},
        {"stadium 29", LS_STADIUM, 29, 864, true},
        {"device 8", LS_DEVICE, 8, 864, false},
        {"device -1", LS_DEVICE, -1, 864, false},
        {"device 7", LS_DEVICE, 7, 864, true},
        {"level 3", LS_LEVEL, 3, 864, false},
        {"innings index 5", LS_INNINGS, 5, 864, false},
        {"injuries 5", LS_INJURIES, 5, 864, false},
        {"inning limit 0", LS_INNINGLIMIT, 0, 864, false},
        {"inning limit 26", LS_INNINGLIMIT, 26, 864, false},
        {"league 2", LS_LEAGUE, 2, 864, false},
    };
    for (auto c : cases) {
        std::vector<uint8_t> data(sizeof good + 1);
        LINK_SETUP block = good;
        if (c.word >= 0) {
            int32_t words[NUMSETUPWORDS];
            std::memcpy(words, CALLERWORDS, sizeof words);
            words[c.word] = c.value;
            BuildLinkSetup(&block, table, words);
        }
        std::memcpy(data.data(), &block, sizeof block);
        uint32_t mine[RANDTABSIZE] = {};
        int32_t words[NUMSETUPWORDS] = {};
        EXPECT_EQ(TakeLinkSetup(data.data(), c.length, mine, words), c.taken ? 1 : 0) << c.what;
        if (c.taken) {
            EXPECT_EQ(std::memcmp(mine, table, sizeof mine), 0) << c.what;
            EXPECT_EQ(words[LS_TEAM], c.word == LS_TEAM ? c.value : CALLERWORDS[LS_TEAM]) << c.what;
            EXPECT_EQ(words[LS_DHLEAGUE0], CALLERWORDS[LS_DHLEAGUE0]) << c.what;
            EXPECT_EQ(words[LS_DHLEAGUE1], CALLERWORDS[LS_DHLEAGUE1]) << c.what;
        } else {
            for (uint32_t w : mine)
                EXPECT_EQ(w, 0u) << c.what;
            for (int32_t w : words)
                EXPECT_EQ(w, 0) << c.what;
        }
    }
    EXPECT_EQ(TakeLinkSetup(nullptr, 864, table, nullptr), 0);
}

TEST(Random, ReceivedReplyIsCheckedBeforeItIsTaken)
{
    uint32_t table[RANDTABSIZE];
    for (int i = 0; i < RANDTABSIZE; i++)
        table[i] = 1000u + (uint32_t)i;
    struct {
        const char *what;
        int32_t reply[NUMREPLYWORDS];
        int32_t length;
        bool taken;
    } cases[] = {
        {"good", {17, 0, 2, 0}, 44, true},     {"short", {17, 0, 2, 0}, 40, false},
        {"team 31", {31, 0, 2, 0}, 44, false}, {"device 8", {17, 8, 2, 0}, 44, false},
        {"level 3", {17, 1, 3, 0}, 44, false},
    };
    for (auto c : cases) {
        uint32_t theirs[RANDTABSIZE];
        std::memcpy(theirs, table, sizeof theirs);
        LINK_SETUP_REPLY block;
        BuildLinkReply(&block, theirs, c.reply);
        uint32_t mine[RANDTABSIZE];
        std::memcpy(mine, table, sizeof mine);
        int32_t words[NUMREPLYWORDS] = {};
        EXPECT_EQ(TakeLinkReply(&block, c.length, mine, words), c.taken ? 1 : 0) << c.what;
        if (c.taken) {
            EXPECT_EQ(std::memcmp(mine, theirs, sizeof mine), 0) << c.what;
            EXPECT_EQ(std::memcmp(words, c.reply, sizeof words), 0) << c.what;
        } else {
            EXPECT_EQ(std::memcmp(mine, table, sizeof mine), 0) << c.what;
        }
    }
}

TEST(Random, FailedSyncOrMissingBlockClosesTheLink)
{
    randomlink = scriptedlink();
    // A whole reply from the answerer.
    static LINK_SETUP_REPLY reply;
    uint32_t table[RANDTABSIZE];
    BuildLinkReply(&reply, table, ANSWERWORDS);
    struct {
        const char *what;
        int side, syncfailat, replied;
    } cases[] = {
        {"first sync", 0, 0, 0},       // the caller's
        {"second sync", 0, 1, 0},      // after the set-up block went out
        {"no reply", 0, -1, 0},        // the caller's reply never comes
        {"no set-up block", 1, -1, 0}, // nor the answerer's block
        {"the closing sync", 0, 2, 1}, // after a whole reply
    };
    for (auto c : cases) {
        script = SCRIPT{};
        script.side = c.side;
        script.syncfailat = c.syncfailat;
        if (c.replied) {
            script.reply = &reply;
            script.replylength = (int32_t)sizeof reply;
        }
        EXPECT_EQ(SeedRandom(), 1) << c.what;
        EXPECT_EQ(script.closed, 1) << c.what;
    }
}

namespace
{

// Two machines: this process calls, a child answers; each end of the cable
// is a pair of pipes. The link sends a block as its length and its bytes.
struct CABLE {
    int tx = -1, rx = -1;
    int side = 0;
    int shortblock = 0; // the next block goes out one byte short
    int closed = 0;
    uint8_t received[2048];
} cable;

int readall(int fd, void *data, size_t length)
{
    uint8_t *p = (uint8_t *)data;
    while (length) {
        ssize_t n = read(fd, p, length);
        if (n <= 0) return 0;
        p += n;
        length -= (size_t)n;
    }
    return 1;
}

int writeall(int fd, const void *data, size_t length)
{
    const uint8_t *p = (const uint8_t *)data;
    while (length) {
        ssize_t n = write(fd, p, length);
        if (n <= 0) return 0;
        p += n;
        length -= (size_t)n;
    }
    return 1;
}

RANDOM_LINK cablelink()
{
    return RANDOM_LINK{
        [] { return 1; },
        [] { return cable.closed ? 1 : 2; },
        [] { return cable.side; },
        [] {
            char out = 'S', in = 0;
            return writeall(cable.tx, &out, 1) && readall(cable.rx, &in, 1) && in == 'S' ? 1 : 0;
        },
        [](const void *data, int32_t length) {
            int32_t sent = length - cable.shortblock;
            cable.shortblock = 0;
            return writeall(cable.tx, &sent, 4) && writeall(cable.tx, data, (size_t)sent) ? 1 : 0;
        },
        [](int32_t, int32_t *length) -> const void * {
            int32_t n = 0;
            if (!readall(cable.rx, &n, 4) || n < 0 || n > (int32_t)sizeof cable.received)
                return nullptr;
            if (!readall(cable.rx, cable.received, (size_t)n)) return nullptr;
            *length = n;
            return cable.received;
        },
        [](int32_t) {
            cable.closed = 1;
            close(cable.tx);
            close(cable.rx);
        },
    };
}

// What a machine ends with: the exchange's result, its table, its words
// and its next 300 draws.
struct OUTCOME {
    int32_t result;
    uint32_t table[RANDTABSIZE];
    int32_t setup[NUMSETUPWORDS];
    int32_t reply[NUMREPLYWORDS];
    uint32_t draws[300];
};

OUTCOME runmachine()
{
    OUTCOME o{};
    o.result = SeedRandom();
    std::memcpy(o.table, randtab, sizeof o.table);
    std::memcpy(o.setup, setupwords, sizeof o.setup);
    std::memcpy(o.reply, replywords, sizeof o.reply);
    for (uint32_t &d : o.draws)
        d = NextRandom();
    return o;
}

// Runs the exchange with the answerer in a child process; returns both
// outcomes.
void linkmachines(int shortblock, OUTCOME &caller, OUTCOME &answerer, int shortreply = 0)
{
    std::signal(SIGPIPE, SIG_IGN); // a closed end reads as a failed transfer
    int down[2], up[2], report[2];
    ASSERT_EQ(pipe(down), 0);
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(report), 0);
    randomlink = cablelink();
    randidx = -1;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(down[1]);
        close(up[0]);
        close(report[0]);
        cable.rx = down[0];
        cable.tx = up[1];
        cable.side = 1;
        cable.shortblock = shortreply;
        timerticks = 4242; // its own generator differs from the caller's
        std::memcpy(replywords, ANSWERWORDS, sizeof replywords);
        OUTCOME o = runmachine();
        _exit(writeall(report[1], &o, sizeof o) ? 0 : 1);
    }
    close(down[0]);
    close(up[1]);
    close(report[1]);
    cable.tx = down[1];
    cable.rx = up[0];
    cable.side = 0;
    cable.shortblock = shortblock;
    timerticks = 99;
    std::memcpy(setupwords, CALLERWORDS, sizeof setupwords);
    caller = runmachine();
    if (!cable.closed) {
        close(cable.tx);
        close(cable.rx);
    }
    ASSERT_TRUE(readall(report[0], &answerer, sizeof answerer));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Each exchange starts from the empty table and words of a new PC.
struct RandomLink : testing::Test {
    TestPC pc;
};

} // namespace

TEST_F(RandomLink, BothMachinesEndWithTheSameTableAndDrawAlike)
{
    OUTCOME caller, answerer;
    linkmachines(0, caller, answerer);
    EXPECT_EQ(caller.result, 0);
    EXPECT_EQ(answerer.result, 0);
    EXPECT_EQ(std::memcmp(caller.table, answerer.table, sizeof caller.table), 0);
    // The reply words stand over words 0-3 on both machines.
    for (int i = 0; i < NUMREPLYWORDS; i++) {
        EXPECT_EQ(caller.table[i], (uint32_t)ANSWERWORDS[i]);
        EXPECT_EQ(caller.reply[i], ANSWERWORDS[i]);
    }
    EXPECT_EQ(std::memcmp(answerer.setup, CALLERWORDS, sizeof answerer.setup), 0);
    EXPECT_EQ(std::memcmp(caller.draws, answerer.draws, sizeof caller.draws), 0);
    EXPECT_EQ(caller.draws[0], caller.table[0]);
    EXPECT_EQ(caller.draws[200], caller.table[0]); // wrapped
    // The table is new words of the caller's generator, not what was there.
    int differ = 0;
    for (int i = NUMREPLYWORDS; i < RANDTABSIZE; i++)
        differ += caller.table[i] != 0;
    EXPECT_GT(differ, 150);
}

TEST_F(RandomLink, ShortSetupBlockAbandonsTheLinkGameOnBothMachines)
{
    OUTCOME caller, answerer;
    linkmachines(1, caller, answerer);
    EXPECT_EQ(answerer.result, 1);
    EXPECT_EQ(caller.result, 1);
    for (uint32_t w : answerer.table)
        EXPECT_EQ(w, 0u); // nothing was taken
    for (int32_t w : answerer.setup)
        EXPECT_EQ(w, 0);
}

// The answerer's reply arrives short: the caller gives the link game up,
// and so does the answerer, whose part was done, at the closing sync point.
TEST_F(RandomLink, ShortReplyAbandonsTheLinkGameOnBothMachines)
{
    OUTCOME caller, answerer;
    linkmachines(0, caller, answerer, 1);
    EXPECT_EQ(caller.result, 1);
    EXPECT_EQ(answerer.result, 1);
}
