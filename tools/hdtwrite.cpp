// hdtwrite.cpp - the help file writer and its text form.
#include "hdtwrite.h"

#include "toolfile.h"

#include <cstdio>
#include <cstring>

// Builds a fixed-size image with every screen and line present and zero-filled. Line l of record r
// starts at (r*HELPLINES+l)*HELPLINEBYTES, and a line of full width has no terminating zero. error
// is written through without a null check on each failure.
std::vector<uint8_t> hdtbytes(const std::vector<std::vector<std::string>> &records,
                              std::string *error)
{
    if (records.size() > NUMSCREENS) {
        *error = "more than 27 records";
        return {};
    }
    std::vector<uint8_t> bytes((size_t)NUMSCREENS * HELPLINES * HELPLINEBYTES, 0);
    for (size_t r = 0; r < records.size(); r++) {
        if (records[r].size() > HELPLINES) {
            *error = "screen " + std::to_string(r + 1) + ": more than 11 lines";
            return {};
        }
        for (size_t l = 0; l < records[r].size(); l++) {
            const std::string &line = records[r][l];
            if (line.size() > HELPLINEBYTES) {
                *error = "screen " + std::to_string(r + 1) + " line " + std::to_string(l + 1) +
                         ": longer than 70 bytes";
                return {};
            }
            std::memcpy(&bytes[(r * HELPLINES + l) * HELPLINEBYTES], line.data(), line.size());
        }
    }
    return bytes;
}

// A "[N]" line opens screen N, grows the record list to N and clears that screen, so a repeated
// header replaces the lines given before. Screens that are skipped stay empty. Blank lines before
// the first header are ignored, but inside a screen they count as lines. A final newline adds no
// extra line.
int parsehdttext(const std::string &text, std::vector<std::vector<std::string>> *records,
                 std::string *error)
{
    records->clear();
    int current = 0;
    size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
            int id = 0;
            char tail = 0;
            if (std::sscanf(line.c_str(), "[%d%c", &id, &tail) != 2 || tail != ']' || id < 1 ||
                id > NUMSCREENS) {
                *error = "line " + std::to_string(number) + ": a screen number 1..27 expected";
                return 0;
            }
            current = id;
            // Indexes 1..N are now valid, so the clear below stays in range.
            if ((int)records->size() < id) records->resize((size_t)id);
            (*records)[(size_t)id - 1].clear();
            continue;
        }
        if (current == 0) {
            if (line.empty()) continue;
            *error = "line " + std::to_string(number) + ": text before the first [N]";
            return 0;
        }
        std::vector<std::string> &lines = (*records)[(size_t)current - 1];
        if (lines.size() >= HELPLINES || line.size() > HELPLINEBYTES) {
            *error = "line " + std::to_string(number) + ": more than 11 lines or 70 bytes";
            return 0;
        }
        lines.push_back(line);
    }
    return 1;
}

// Reports a failed build on stderr, prefixed with the path, and otherwise returns writehostfile's
// result.
int writehdt(const std::string &path, const std::vector<std::vector<std::string>> &records)
{
    std::string error;
    std::vector<uint8_t> bytes = hdtbytes(records, &error);
    if (bytes.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 0;
    }
    return writehostfile(path, bytes);
}
