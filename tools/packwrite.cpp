// packwrite.cpp - the packers: LZ with back references found through hash
// chains, canonical Huffman with escapes for runs, byte-pair substitution,
// and the run codec.
#include "packwrite.h"
#include "cmn/loadpack.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>

namespace
{

// Header: code, marker, the size (twice with secondsize).
BYTES header(uint8_t code, size_t size, int secondsize)
{
    // The header is 5 bytes, or 8 with secondsize: the code byte, the marker, then the 24-bit size
    // at offset 2, repeated at offset 5 when PACK_SECONDSIZE is set in the code.
    BYTES out(secondsize ? 8 : 5);
    out[0] = (uint8_t)(secondsize ? code | PACK_SECONDSIZE : code);
    out[1] = PACK_MARKER;
    setpack24(out.data() + 2, (int32_t)size);
    if (secondsize) setpack24(out.data() + 5, (int32_t)size);
    return out;
}

// ---------------------------------------------------------------- LZ

constexpr int32_t WINDOW = 131072; // farthest distance of the 4-byte command
// The head table has 65536 slots, indexed by the top 16 bits of the hash product.
constexpr int32_t HASHBITS = 16;
// At most 96 earlier positions are tried for each search, which bounds the time spent on data with
// many repeats.
constexpr int CHAINDEPTH = 96;

// A length of 0 means that no match was found.
struct MATCH {
    int32_t length = 0;
    int32_t distance = 0;
};

// Command bytes for a match (literals 0-3 pending before it).
int32_t commandcost(int32_t length, int32_t distance)
{
    // Every match length and distance maps to the cheapest form that can hold it, and 0 means none
    // can. For example, length 6 at distance 300 costs 2 bytes, length 11 at distance 500 costs 3,
    // and length 4 at distance 20000 gives 0 because it is too short for the 4-byte form.
    if (length >= 3 && length <= 10 && distance <= 1024) return 2;
    if (length >= 4 && length <= 67 && distance <= 16384) return 3;
    if (length >= 5 && distance <= WINDOW) return 4;
    return 0;
}

// head[h] is the newest position with hash h, and chain[pos mod WINDOW] links each position to the
// previous one with the same hash. Because the ring has WINDOW slots, a newer position overwrites
// the link of one WINDOW bytes older.
struct LZFINDER {
    const uint8_t *data;
    int32_t size;
    std::vector<int32_t> head;
    std::vector<int32_t> chain;

    LZFINDER(const uint8_t *d, int32_t n)
        : data(d), size(n), head(1 << HASHBITS, -1), chain(WINDOW, -1)
    {
    }

    uint32_t hash(int32_t i) const
    {
        // This reads bytes i to i+2, so every caller first checks that i+3 <= size.
        uint32_t v = (uint32_t)data[i] << 16 | (uint32_t)data[i + 1] << 8 | data[i + 2];
        return (v * 2654435761u) >> (32 - HASHBITS);
    }

    void insert(int32_t i)
    {
        // The last two positions have no three bytes to hash, so they are never entered.
        if (i + 3 > size) return;
        uint32_t h = hash(i);
        chain[i & (WINDOW - 1)] = head[h];
        head[h] = i;
    }

    // The match at i that saves the most bytes.
    MATCH find(int32_t i) const
    {
        MATCH best;
        if (i + 3 > size) return best;
        // 1028 is the longest match the 4-byte command can carry: 5 plus the 10-bit count of
        // length minus 5.
        int32_t maxlength = std::min<int32_t>(1028, size - i);
        int32_t bestgain = 0;
        // The walk starts at the newest candidate, so distances grow as it goes down the chain.
        int32_t j = head[hash(i)];
        for (int depth = 0; j >= 0 && depth < CHAINDEPTH; depth++) {
            int32_t distance = i - j;
            // A candidate beyond the window, or not before i, cannot be referenced, and every
            // later one on the chain is older still.
            if (distance > WINDOW || distance <= 0) break;
            // A candidate that differs from i at the byte just past the best length cannot match
            // for longer, so only candidates that agree there are measured, or any candidate while
            // nothing has been found yet.
            if (data[j + best.length] == data[i + best.length] || best.length == 0) {
                int32_t n = 0;
                while (n < maxlength && data[j + n] == data[i + n])
                    n++;
                // Try the length as found, and trimmed to the limit of a
                // cheaper command.
                for (int32_t length : {n, std::min(n, (int32_t)67), std::min(n, (int32_t)10)}) {
                    // The gain is the bytes matched minus the command bytes, and only a strictly
                    // larger gain replaces the best. For example, n = 80 at distance 9000 gives
                    // 80-4 = 76 against 67-3 = 64 for the trimmed length, so the full length is
                    // kept.
                    int32_t cost = commandcost(length, distance);
                    if (cost && length - cost > bestgain) {
                        bestgain = length - cost;
                        best = {length, distance};
                    }
                }
                // A match that reaches maxlength cannot be beaten.
                if (n == maxlength) break;
            }
            // A link that does not point to an earlier position comes from an overwritten ring
            // slot, so the chain ends there.
            int32_t next = chain[j & (WINDOW - 1)];
            if (next >= j) break;
            j = next;
        }
        return best;
    }
};

void literalblocks(BYTES &out, const uint8_t *data, int32_t &start, int32_t end)
{
    // Runs of 4 to 112 literals, multiples of 4; 0-3 remain for the next
    // command.
    while (end - start >= 4) {
        // For example, 13 pending literals give one block of 12 (command byte 0xE2), and 1 literal
        // stays pending. The largest block, 112 literals, gives 0xFB.
        int32_t n = std::min<int32_t>(112, (end - start) & ~3);
        out.push_back((uint8_t)(0xE0 + n / 4 - 1));
        out.insert(out.end(), data + start, data + start + n);
        start += n;
    }
}

void lzcommand(BYTES &out, const uint8_t *literals, int32_t count, MATCH m)
{
    // Distances are stored minus one. The first byte selects the form: 0x00-0x7F for 2 bytes,
    // 0x80-0xBF for 3, 0xC0-0xDF for 4, 0xE0-0xFB for literal blocks and 0xFC-0xFF for the end.
    uint32_t d = (uint32_t)m.distance - 1;
    uint32_t l = (uint32_t)count;
    // For example, length 6 at distance 300 with 1 pending literal gives d = 299 and the bytes
    // 0x2D 0x2B. Here 0x2D is d>>8 = 1 in bits 5-6, length-3 = 3 in bits 2-4, and the literal
    // count in bits 0-1.
    if (commandcost(m.length, m.distance) == 2) {
        out.push_back((uint8_t)((d >> 8) << 5 | (uint32_t)(m.length - 3) << 2 | l));
        out.push_back((uint8_t)d);
    } else if (commandcost(m.length, m.distance) == 3) {
        out.push_back((uint8_t)(0x80 | (uint32_t)(m.length - 4)));
        out.push_back((uint8_t)(l << 6 | d >> 8));
        out.push_back((uint8_t)d);
    } else {
        uint32_t n = (uint32_t)m.length - 5;
        out.push_back((uint8_t)(0xC0 | (d >> 16) << 4 | (n >> 8) << 2 | l));
        out.push_back((uint8_t)(d >> 8));
        out.push_back((uint8_t)d);
        out.push_back((uint8_t)n);
    }
    out.insert(out.end(), literals, literals + count);
}

// ---------------------------------------------------------------- Huffman

// Code lengths (at most 16) of a Huffman code for the frequencies; every
// symbol with a non-zero frequency gets a code.
std::array<int, 256> codelengths(std::array<uint64_t, 256> freq)
{
    // Each pass builds a full Huffman tree. When the tree is too deep, the loop repeats with
    // halved frequencies.
    for (;;) {
        std::array<int, 256> lengths{};
        struct NODE {
            uint64_t weight;
            int left, right;
        };
        // A leaf stores -1-symbol in left, and an inner node stores the indices of its two
        // children.
        std::vector<NODE> nodes;
        using ITEM = std::pair<uint64_t, int>;
        std::priority_queue<ITEM, std::vector<ITEM>, std::greater<ITEM>> queue;
        for (int s = 0; s < 256; s++) {
            if (!freq[s]) continue;
            nodes.push_back({freq[s], -1 - s, 0});
            queue.push({freq[s], (int)nodes.size() - 1});
        }
        // Each step merges the two lightest nodes until only the root is left. This needs at least
        // one symbol, which packhuffman makes sure of.
        while (queue.size() > 1) {
            ITEM a = queue.top();
            queue.pop();
            ITEM b = queue.top();
            queue.pop();
            nodes.push_back({a.first + b.first, a.second, b.second});
            queue.push({a.first + b.first, (int)nodes.size() - 1});
        }
        int maxdepth = 0;
        // A depth-first walk from the root gives each leaf its depth as its code length.
        std::vector<std::pair<int, int>> stack = {{queue.top().second, 0}};
        while (!stack.empty()) {
            auto [n, depth] = stack.back();
            stack.pop_back();
            if (nodes[n].left < 0) {
                lengths[-1 - nodes[n].left] = depth;
                maxdepth = std::max(maxdepth, depth);
            } else {
                stack.push_back({nodes[n].left, depth + 1});
                stack.push_back({nodes[n].right, depth + 1});
            }
        }
        // Longer codes have no slot in the 17-entry perlength table of the writer. Halving with
        // rounding up keeps every non-zero count non-zero, and it narrows the gaps between
        // weights, so the tree gets shallower.
        if (maxdepth <= 16) return lengths;
        // Too deep: flatten the frequencies and build again.
        for (uint64_t &f : freq)
            if (f) f = (f + 1) / 2;
    }
}

// With 65535, number() sees v = 65539 and k = 16, which is well below the missing form for k = 18.
constexpr uint32_t MAXRUN = 65535; // repeats in one escape

struct TOKEN {
    int kind; // 0 symbol, 1 repeat n, 2 literal (escaped byte)
    uint32_t value;
};

// ---------------------------------------------------------------- byte pairs

constexpr int MAXPAIRS = 255;

} // namespace

void BITWRITER::put(uint32_t value, int n)
{
    // Bits go in most significant first, and a byte is emitted after every 8 bits. For example,
    // put(5, 3) appends 1, 0, 1.
    for (int i = n - 1; i >= 0; i--) {
        bits = bits << 1 | ((value >> i) & 1);
        if (++count == 8) {
            bytes.push_back((uint8_t)bits);
            bits = 0;
            count = 0;
        }
    }
}

void BITWRITER::number(uint32_t value)
{
    // Adding 4 makes v at least 4, so k is at least 2. For example, value 0 gives v = 4, k = 2, z
    // = 0, which is written as "1" and "00". Value 5 gives v = 9, k = 3, z = 1, which is written
    // as "0", "1" and "001".
    uint32_t v = value + 4;
    int k = 31;
    while (!(v >> k))
        k--;
    // Lengths of 18 value bits have no form; values that would need them
    // never occur in the streams written here (runs stop at MAXRUN).
    int z = k < 18 ? k - 2 : k - 3;
    // Past k = 17 the zero count drops by one more, so both k = 17 and k = 18 would need z = 15.
    put(0, z);
    put(1, 1);
    put(v - (1u << k), k);
}

void BITWRITER::flush()
{
    // The pad first fills the current byte with zero bits, then adds a zero byte when the byte
    // count is odd.
    if (count) put(0, 8 - count);
    if (bytes.size() & 1) bytes.push_back(0);
}

BYTES packlz(const uint8_t *data, size_t length, int secondsize)
{
    if (length > (size_t)PACKMAXSIZE) return {};
    BYTES out = header(PACK_LZ, length, secondsize);
    int32_t n = (int32_t)length;
    LZFINDER finder(data, n);
    int32_t start = 0; // first literal not yet written
    int32_t i = 0;
    while (i < n) {
        MATCH m = finder.find(i);
        if (m.length) {
            // One step of lazy matching: a better match one byte on wins.
            finder.insert(i);
            MATCH next = finder.find(i + 1);
            // Deferring the match turns byte i into a literal, so the match one byte on has to be
            // at least two bytes longer to win. For example, m = 5 loses to next = 7 but not to
            // next = 6.
            if (next.length > m.length + 1) {
                i++;
                continue;
            }
            // Whole blocks of four go out first, and the 0-3 literals that remain ride in the
            // command's two literal bits.
            literalblocks(out, data, start, i);
            lzcommand(out, data + start, i - start, m);
            // Position i is already in the finder, and the positions covered by the match go in so
            // later matches can reference them.
            for (int32_t k = 1; k < m.length; k++)
                finder.insert(i + k);
            i += m.length;
            start = i;
        } else {
            finder.insert(i);
            i++;
        }
    }
    // After the last blocks, 0-3 literals remain. The end command carries their count in its low
    // two bits, and the literals follow it.
    literalblocks(out, data, start, n);
    out.push_back((uint8_t)(0xFC | (n - start)));
    out.insert(out.end(), data + start, data + n);
    return out;
}

BYTES packhuffman(const uint8_t *data, size_t length, uint8_t code, int secondsize)
{
    if (length > (size_t)PACKMAXSIZE) return {};
    // The decoder's running sums undo these differences; they run only for
    // the codes without the second size field.
    BYTES input(data, data + length);
    // Each pass replaces each byte with its difference from the previous byte before that pass.
    // For example, 10 12 15 becomes 10 2 3 after one pass, and 10 248 1 after a second.
    int passes = secondsize ? 0 : code == PACK_HUFFMANSUM ? 1 : code == PACK_HUFFMANSUM2 ? 2 : 0;
    for (int p = 0; p < passes; p++) {
        uint8_t previous = 0;
        for (uint8_t &b : input) {
            uint8_t v = b;
            b = (uint8_t)(v - previous);
            previous = v;
        }
    }

    std::array<uint64_t, 256> counts{};
    for (uint8_t b : input)
        counts[b]++;
    // The rarest value is chosen, with the lowest value first on ties, because each of its
    // occurrences costs an escape sequence.
    int escape = (int)(std::min_element(counts.begin(), counts.end()) - counts.begin());

    // Tokens: bytes, repeats of the last byte, escaped literals.
    std::vector<TOKEN> tokens;
    std::array<uint64_t, 256> freq{};
    for (size_t i = 0; i < input.size();) {
        uint8_t b = input[i];
        size_t run = 1;
        while (i + run < input.size() && input[i + run] == b)
            run++;
        // An escape-valued byte is sent as an escaped literal, and it is counted under the escape
        // symbol later.
        if (b == escape) {
            tokens.push_back({2, b});
        } else {
            tokens.push_back({0, b});
            freq[b]++;
        }
        size_t more = run - 1;
        // Fewer than three repeats are sent as single bytes. For example, 7 7 7 gives three
        // symbols, while 7 7 7 7 7 gives the symbol 7 and a repeat of 4. An extra 70000 repeats
        // are split into 65535 and 4465.
        if (more < 3) {
            run = 1;
        } else {
            while (more) {
                uint32_t n = (uint32_t)std::min<size_t>(more, MAXRUN);
                tokens.push_back({1, n});
                more -= n;
            }
        }
        i += run;
    }
    // Each repeat and each escaped literal costs one escape symbol.
    for (const TOKEN &t : tokens)
        if (t.kind) freq[escape]++;
    freq[escape]++; // the end
    // A code needs two symbols at least.
    for (int s = 0; s < 256; s++) {
        int used = 0;
        for (uint64_t f : freq)
            used += f != 0;
        if (used >= 2) break;
        // Dummy counts go to the lowest values first. For example, empty input gives escape 0 with
        // only the end counted, so value 1 gets a count of 1.
        if (!freq[s]) freq[s] = 1;
    }

    std::array<int, 256> lengths = codelengths(freq);
    std::vector<int> order; // canonical order: by length, then value
    for (int s = 0; s < 256; s++)
        if (lengths[s]) order.push_back(s);
    // The sort is stable over a list already in ascending value order, so equal lengths stay in
    // value order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return lengths[a] < lengths[b]; });
    int maxlength = lengths[order.back()];
    std::array<uint32_t, 256> codes{};
    std::array<int32_t, 17> perlength{};
    // Canonical codes count upward, with a shift left at each longer length. For example, lengths
    // A=1, B=2, C=2 give the codes 0, 10 and 11.
    uint32_t next = 0;
    int current = 1;
    for (int s : order) {
        while (current < lengths[s]) {
            next <<= 1;
            current++;
        }
        codes[s] = next++;
        perlength[lengths[s]]++;
    }

    BYTES out = header(code, length, secondsize);
    // The escape byte follows the header, then the bit stream holds the number of codes of each
    // length from 1 to maxlength, the symbols, and the tokens.
    out.push_back((uint8_t)escape);
    BITWRITER w;
    for (int l = 1; l <= maxlength; l++)
        w.number((uint32_t)perlength[l]);
    std::array<uint8_t, 256> used{};
    // Each symbol is sent as the count of values not yet used between it and the previous symbol,
    // wrapping past 255, starting from 0. For example, the order 66, 65 gives 66, then 254.
    int previous = 255;
    for (int s : order) {
        uint32_t skip = 0;
        for (int v = (previous + 1) & 255; v != s; v = (v + 1) & 255)
            if (!used[v]) skip++;
        w.number(skip);
        used[s] = 1;
        previous = s;
    }
    // A code is written most significant bit first, in its own length.
    auto symbol = [&](int s) { w.put(codes[s], lengths[s]); };
    for (const TOKEN &t : tokens) {
        if (t.kind == 0) {
            symbol((int)t.value);
        } else if (t.kind == 1) {
            symbol(escape);
            w.number(t.value);
        } else {
            // The bit after the 0 is 0 for an escaped literal, whose 8 bits follow.
            symbol(escape);
            w.number(0);
            w.put(0, 1);
            w.put(t.value, 8);
        }
    }
    // The bit after the 0 is 1 at the end of the stream.
    symbol(escape);
    w.number(0);
    w.put(1, 1);
    // The bit stream is padded to an even number of bytes.
    w.flush();
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    return out;
}

BYTES packpairs(const uint8_t *data, size_t length, int secondsize)
{
    if (length > (size_t)PACKMAXSIZE) return {};
    std::array<uint64_t, 256> counts{};
    for (size_t i = 0; i < length; i++)
        counts[data[i]]++;
    // The escape: a value the data lacks if there is one (never 0, which
    // after an escape ends the stream), else the rarest.
    int escape = 1;
    // The loop starts at 1, so the escape is never 0, and a value missing from the data has count
    // 0 and wins.
    for (int v = 1; v < 256; v++)
        if (counts[v] < counts[escape]) escape = v;
    // Each pair takes a value that the data lacks, so a pair code never collides with a data byte
    // or with the escape.
    std::vector<uint8_t> freecodes;
    for (int v = 0; v < 256; v++)
        if (!counts[v] && v != escape) freecodes.push_back((uint8_t)v);

    std::vector<uint8_t> tokens(data, data + length);
    std::vector<std::array<uint8_t, 3>> pairs;
    std::vector<uint32_t> paircount(65536);
    // Each round replaces the most common adjacent pair. Codes made in earlier rounds can be parts
    // of later pairs.
    while (pairs.size() < MAXPAIRS && pairs.size() < freecodes.size() && tokens.size() > 1) {
        std::fill(paircount.begin(), paircount.end(), 0);
        // For example, AAAA counts AA twice and AAA counts it once, the same as the replacements
        // made below.
        for (size_t i = 0; i + 1 < tokens.size(); i++) {
            paircount[(size_t)tokens[i] << 8 | tokens[i + 1]]++;
            // A run of one value counts its pairs without overlap.
            if (tokens[i] == tokens[i + 1] && i + 2 < tokens.size() && tokens[i + 2] == tokens[i])
                i++;
        }
        // Ties go to the lowest left value, then the lowest right value.
        size_t best =
            (size_t)(std::max_element(paircount.begin(), paircount.end()) - paircount.begin());
        // Each table entry takes 3 bytes and each replacement saves 1, so 4 occurrences are the
        // least that save anything.
        if (paircount[best] < 4) break; // three bytes of table for each saved byte
        uint8_t code = freecodes[pairs.size()];
        uint8_t left = (uint8_t)(best >> 8), right = (uint8_t)best;
        pairs.push_back({code, left, right});
        // The replacement is greedy from left to right and works in place, since the write index o
        // never passes i.
        size_t o = 0;
        for (size_t i = 0; i < tokens.size();) {
            if (i + 1 < tokens.size() && tokens[i] == left && tokens[i + 1] == right) {
                tokens[o++] = code;
                i += 2;
            } else {
                tokens[o++] = tokens[i++];
            }
        }
        tokens.resize(o);
    }

    // The stream is: header, escape, pair count, the (code, left, right) triples, the tokens, then
    // escape 0.
    BYTES out = header(PACK_PAIRS, length, secondsize);
    out.push_back((uint8_t)escape);
    out.push_back((uint8_t)pairs.size());
    for (const auto &p : pairs)
        out.insert(out.end(), p.begin(), p.end());
    for (uint8_t t : tokens) {
        // An escape-valued token is written twice. Because the escape is never 0, a doubled escape
        // cannot be read as the end.
        if (t == escape) out.push_back((uint8_t)escape);
        out.push_back(t);
    }
    // No escape byte is written for the runs codec, and no second size field either.
    out.push_back((uint8_t)escape);
    out.push_back(0);
    return out;
}

BYTES packruns(const uint8_t *data, size_t length)
{
    if (length > (size_t)PACKMAXSIZE) return {};
    BYTES out = header(PACK_RUNS, length, 0);
    size_t n = length;
    // fill is the byte of the latest run command, and it starts at 0.
    uint8_t fill = 0;
    size_t literal = 0; // start of pending literals
    // Pending literals go out in chunks of at most 63 bytes, each led by its count byte (1-63).
    auto flush = [&](size_t end) {
        while (literal < end) {
            size_t c = std::min<size_t>(63, end - literal);
            out.push_back((uint8_t)c);
            out.insert(out.end(), data + literal, data + literal + c);
            literal += c;
        }
    };
    size_t i = 0;
    while (i < n) {
        uint8_t b = data[i];
        size_t run = 1;
        while (i + run < n && run < 63 && data[i + run] == b)
            run++;
        // Repeating fill takes one byte, so a pair of it pays off. A run of a new byte takes two
        // bytes, so it needs at least three. Runs stop at 63 to fit in six bits.
        if (run >= 3 || (run >= 2 && b == fill)) {
            flush(i);
            if (b == fill) {
                out.push_back((uint8_t)(0x80 | run));
            } else {
                out.push_back((uint8_t)(0x40 | run));
                out.push_back(b);
                fill = b;
            }
            i += run;
            literal = i;
            continue;
        }
        size_t span = 1;
        while (i + span < n && span < 63 && (data[i + span] & 0xF0) == (b & 0xF0))
            span++;
        // A span of bytes with the same high nibble stores the first byte whole, then two low
        // nibbles per byte. For example, 31 32 33 34 35 (hex) becomes C5 31 23 45, which is 4
        // bytes for 5.
        if (span >= 5) {
            flush(i);
            out.push_back((uint8_t)(0xC0 | span));
            out.push_back(b);
            // With an even span the last low nibble is padded with 0.
            for (size_t k = 1; k < span; k += 2) {
                uint8_t high = data[i + k] & 0x0F;
                uint8_t low = k + 1 < span ? data[i + k + 1] & 0x0F : 0;
                out.push_back((uint8_t)(high << 4 | low));
            }
            i += span;
            literal = i;
            continue;
        }
        i++;
    }
    // After the last literals no end command is written.
    flush(n);
    return out;
}

BYTES packdata(uint8_t code, const uint8_t *data, size_t length)
{
    // Runs have no second size field, so bit PACK_SECONDSIZE does not reach packruns. An unknown
    // code gives an empty result.
    int second = code & PACK_SECONDSIZE;
    switch (code & ~PACK_SECONDSIZE) {
    case PACK_LZ: return packlz(data, length, second);
    case PACK_HUFFMAN:
    case PACK_HUFFMANSUM:
    case PACK_HUFFMANSUM2:
        return packhuffman(data, length, (uint8_t)(code & ~PACK_SECONDSIZE), second);
    case PACK_PAIRS: return packpairs(data, length, second);
    // The runs codec is called without the secondsize flag.
    case PACK_RUNS: return packruns(data, length);
    default: return {};
    }
}

int packcodebyname(const char *name)
{
    static const struct {
        const char *name;
        uint8_t code;
    } codecs[] = {
        {"lz", PACK_LZ},
        {"huffman", PACK_HUFFMAN},
        {"huffsum", PACK_HUFFMANSUM},
        {"huffsum2", PACK_HUFFMANSUM2},
        {"pairs", PACK_PAIRS},
        {"runs", PACK_RUNS},
    };
    // Names must match exactly, including case.
    for (const auto &c : codecs)
        if (!std::strcmp(name, c.name)) return c.code;
    return -1;
}

BYTES unpackinplace(const BYTES &packed)
{
    int32_t p = (int32_t)packed.size();
    int32_t u = unpacksizequiet(packed.data(), p);
    if (u <= 0) return {};
    // The buffer has to hold both the packed input and the unpacked output.
    int32_t room = unpackroom(packed.data(), p, u);
    if (room < u || room < p) return {};
    BYTES block((size_t)room);
    // The packed bytes go at the top of the buffer and the output is written from its start. A
    // result shorter than u counts as a failure.
    std::memcpy(block.data() + room - p, packed.data(), (size_t)p);
    if (unpackquiet(block.data() + room - p, p, block.data(), room) < u) return {};
    block.resize((size_t)u);
    return block;
}
