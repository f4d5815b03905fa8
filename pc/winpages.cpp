// winpages.cpp - the VGA window mapped twice over one shared region: the
// program's view, read-only page by page until the program stores into a
// page, and the card's view, always writable.
#include "winpages.h"
#include "pcmem.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

constexpr uint32_t WINDOWBYTES = 65536;

struct WINPAGES {
    uintptr_t window = 0; // the program's view
    uint8_t *view = nullptr;
    uint32_t pagebytes = 0;
    uint32_t all = 0; // a bit for every page of the window
    int tracking = 0;
    int handler = 0; // 1 once our fault handler is installed (it stays)
    struct sigaction previous = {};
};

WINPAGES wp;
// Set by the fault handler, so of the one type a handler may write.
volatile std::sig_atomic_t openpages = 0;

// A store into a read-only page of the window opens the page and is made
// again on return. Any other fault goes on to the handler that was there
// before ours (the sanitizer's report, say), or ends the program as it
// would have ended without us.
void on_fault(int sig, siginfo_t *info, void *context)
{
    uintptr_t at = (uintptr_t)info->si_addr;
    if (wp.tracking && at - wp.window < WINDOWBYTES) {
        uint32_t page = (uint32_t)(at - wp.window) / wp.pagebytes;
        void *start = (void *)(wp.window + (uintptr_t)page * wp.pagebytes);
        if (mprotect(start, wp.pagebytes, PROT_READ | PROT_WRITE) == 0) {
            openpages = openpages | (std::sig_atomic_t)(1u << page);
            return;
        }
    }
    if (wp.previous.sa_flags & SA_SIGINFO) {
        wp.previous.sa_sigaction(sig, info, context);
        return;
    }
    if (wp.previous.sa_handler != SIG_DFL && wp.previous.sa_handler != SIG_IGN) {
        wp.previous.sa_handler(sig);
        return;
    }
    signal(sig, SIG_DFL); // the faulting instruction runs again and ends the program
}

int install_handler()
{
    if (wp.handler) return 1;
    struct sigaction sa = {};
    sa.sa_sigaction = on_fault;
    // On the alternate stack when there is one, so a stack overflow still
    // reaches the handler we pass it on to.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    if (sigaction(SIGSEGV, &sa, &wp.previous) != 0) return 0;
    wp.handler = 1;
    return 1;
}

void protect(uint32_t pages, int prot)
{
    // Runs of pages in one call each: a whole window is one call.
    for (uint32_t p = 0; p < 32 && pages >> p;) {
        if (!(pages >> p & 1)) {
            p++;
            continue;
        }
        uint32_t q = p;
        while (q < 32 && pages >> q & 1)
            q++;
        mprotect((void *)(wp.window + (uintptr_t)p * wp.pagebytes), (q - p) * wp.pagebytes, prot);
        p = q;
    }
}

} // namespace

void winpagesmap(uint8_t *window)
{
    wp.window = (uintptr_t)window;
    wp.view = nullptr;
    wp.tracking = 0;
    long size = sysconf(_SC_PAGESIZE);
    // At least 4 KB a page keeps the window's pages within a mask of 16 bits.
    if (size < 4096 || size > (long)WINDOWBYTES || WINDOWBYTES % (uint32_t)size ||
        wp.window % (uintptr_t)size)
        return;
    wp.pagebytes = (uint32_t)size;
    wp.all = (1u << (WINDOWBYTES / wp.pagebytes)) - 1;
    openpages = (std::sig_atomic_t)wp.all;
    int fd = memfd_create("korva-vga-window", MFD_CLOEXEC);
    if (fd < 0) return;
    void *view = MAP_FAILED;
    if (ftruncate(fd, WINDOWBYTES) == 0)
        view = mmap(nullptr, WINDOWBYTES, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view != MAP_FAILED) {
        void *at = mmap(window, WINDOWBYTES, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0);
        if (at == MAP_FAILED) {
            // The window keeps its place in the space as plain memory again.
            munmap(view, WINDOWBYTES);
            view = MAP_FAILED;
            if (mmap(window, WINDOWBYTES, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) {
                std::fprintf(stderr, "korva: the VGA window's memory could not be mapped\n");
                std::abort();
            }
        }
    }
    close(fd);
    if (view != MAP_FAILED) wp.view = (uint8_t *)view;
}

void winpagesunmap()
{
    wp.tracking = 0;
    if (wp.view) munmap(wp.view, WINDOWBYTES);
    wp.view = nullptr;
    wp.window = 0;
    openpages = (std::sig_atomic_t)wp.all;
}

uint8_t *winpagesview()
{
    return wp.view ? wp.view : (uint8_t *)wp.window;
}

int winpagestrack(int on)
{
    if (!wp.view || (on && !install_handler())) on = 0;
    if (on == wp.tracking) return on;
    wp.tracking = on;
    protect(wp.all, on ? PROT_READ : PROT_READ | PROT_WRITE);
    openpages = on ? 0 : (std::sig_atomic_t)wp.all;
    return on;
}

uint32_t winpagesbytes()
{
    return wp.pagebytes ? wp.pagebytes : WINDOWBYTES;
}

uint32_t winpagesopen()
{
    return wp.tracking ? (uint32_t)openpages : (wp.all ? wp.all : 1u);
}

void winpagesclose(uint32_t pages)
{
    pages &= (uint32_t)openpages;
    if (!wp.tracking || !pages) return;
    protect(pages, PROT_READ);
    openpages = (std::sig_atomic_t)((uint32_t)openpages & ~pages);
}

void winpageshoststore(uint32_t lin, uint32_t n)
{
    if (!wp.tracking || n == 0) return;
    uint64_t from = lin, to = (uint64_t)lin + n;
    if (to <= PC_VGAWINDOW || from >= PC_VGAWINDOW + WINDOWBYTES) return;
    uint32_t first = from < PC_VGAWINDOW ? 0 : (uint32_t)(from - PC_VGAWINDOW);
    uint32_t last =
        to > PC_VGAWINDOW + WINDOWBYTES ? WINDOWBYTES - 1 : (uint32_t)(to - PC_VGAWINDOW - 1);
    uint32_t pages = 0;
    for (uint32_t p = first / wp.pagebytes; p <= last / wp.pagebytes; p++)
        pages |= 1u << p;
    pages &= ~(uint32_t)openpages;
    protect(pages, PROT_READ | PROT_WRITE);
    openpages = (std::sig_atomic_t)((uint32_t)openpages | pages);
}
