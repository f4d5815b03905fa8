// headless.cpp - the back-end without a window: nothing is shown, the last
// picture is kept for snapshots.
#include "backend.h"
#include "headless.h"

#include <cstddef>
#include <vector>

namespace {

std::vector<uint32_t> lastpicture;
int lastwidth = 0, lastheight = 0;

int open() { return 1; }

void close() {}

void pump(uint64_t) {}

uint64_t nextdue() { return UINT64_MAX; }

void present(const uint32_t *pixels, int width, int height)
{
    lastpicture.assign(pixels, pixels + (std::size_t)width * height);
    lastwidth = width;
    lastheight = height;
}

} // namespace

const HOST_BACKEND headlessbackend = {"headless", open, close, pump, nextdue, present, 0};

const uint32_t *headlesspicture(int *width, int *height)
{
    *width = lastwidth;
    *height = lastheight;
    return lastpicture.empty() ? nullptr : lastpicture.data();
}
