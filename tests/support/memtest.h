// memtest.h - the memory manager's test arena: a PC with 1 MB of extended
// memory and no free DOS memory, on which class 0 is one 64 KB arena at the
// start of the heap, its first NODES records the node pool.
#pragma once
#include "cmn/memman.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstdint>

constexpr int32_t MEMTESTARENA = 65536;

inline PC_CONFIG memtestpc()
{
    PC_CONFIG c = TestPC::headlessconfig();
    c.extended_bytes = 1 << 20;
    c.dos_bytes = 0;
    return c;
}

// The first byte the class hands out and the end of the arena.
constexpr uint32_t memtestclassstart(int nodes)
{
    return PC_EXTENDED + (uint32_t)nodes * sizeof(MEM_BLOCK);
}
constexpr uint32_t MEMTESTCLASSEND = PC_EXTENDED + MEMTESTARENA;

// A test fixture with the manager started on the arena.
template <int NODES> struct MemTestArena : testing::Test {
    TestPC pc{memtestpc()};
    void SetUp() override { ASSERT_EQ(initmemmanlimit(NODES, MEMTESTARENA, 0), MEMTESTARENA); }
};
