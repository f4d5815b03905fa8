// serialline.cpp - two PCs joined by a cable at 19200 baud, each sending
// one frame of the serial framing every tick: how many seconds of PC time the pair gets
// through in a second of host time (pc_s_per_host_s), the two kept in step
// by their grants.
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "host/serial.h"
#include "link/frames.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr int TICKS = 1000; // 10 s of PC time

// One PC: the cable on COM1 as cable says; a frame a tick for TICKS ticks.
// Ends the process: 0 when every tick's frame went out.
[[noreturn]] void onepc(const std::string &cable)
{
    setenv("KORVA_COM1", cable.c_str(), 1);
    setenv("KORVA_HOST", "headless", 1);
    pcstartdefault();
    initmemmandefault(50);
    inittimer(100);
    LINK_PARAMS p{};
    p.baudindex = 11; // 19200 baud: a 12-byte frame a tick fits the line
    p.direct = 1;
    p.timed = 1;
    p.owntick = 1;
    p.irq = 4;
    int ok = OpenSerial(&p) && ConnectSerial();
    int sent = 0;
    for (int tick = 0; ok && tick < TICKS; tick++) {
        sent += SendDataFrame(&tick, 4);
        uint32_t t = gettimerticks();
        while (gettimerticks() == t)
            pcidle();
    }
    _exit(ok && sent == TICKS ? 0 : 1);
}

void BM_JoinedPCs(benchmark::State &state)
{
    double pcseconds = 0;
    for (auto _ : state) {
        int probe = hostlinklisten(0, 0);
        int port = hostlinkport(probe);
        hostlinkclose(probe);
        auto start = std::chrono::steady_clock::now();
        pid_t b = fork();
        if (b == 0) onepc("listen:" + std::to_string(port));
        pid_t a = fork();
        if (a == 0) onepc("tcp:127.0.0.1:" + std::to_string(port));
        int sa = 1, sb = 1;
        waitpid(a, &sa, 0);
        waitpid(b, &sb, 0);
        double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(secs);
        if (sa != 0 || sb != 0) {
            state.SkipWithError("a PC of the pair failed");
            break;
        }
        pcseconds += TICKS / 100.0;
    }
    state.counters["pc_s_per_host_s"] = benchmark::Counter(pcseconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JoinedPCs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
