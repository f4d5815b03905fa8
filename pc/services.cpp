// services.cpp - int386: the table of real-mode services by interrupt number.
#include "services.h"
#include "intr.h"

namespace {
PC_SERVICE services[256];
}

uint32_t pcaddress(uint32_t offset, uint16_t segment, int realmode)
{
    return realmode ? ((uint32_t)segment << 4) + (offset & 0xFFFF) : offset;
}

// Fitted by pcstart before the devices: no service of a stopped PC, nor
// one a test slipped in, may be chained to by the next start's devices.
void pcservicesinit()
{
    for (auto &s : services) s = nullptr;
}

PC_SERVICE pcsetservice(int n, PC_SERVICE service)
{
    PC_SERVICE old = services[n & 255];
    services[n & 255] = service;
    return old;
}

// An interrupt nobody serves leaves the registers as they were, as an
// IRET-only vector would.
int int386x(int n, union REGS *in, union REGS *out, struct SREGS *s)
{
    pcpoll();
    if (out != in) *out = *in;
    PC_SERVICE svc = services[n & 255];
    if (svc) svc(out, s, 0);
    return (int)out->x.eax;
}

int int386(int n, union REGS *in, union REGS *out)
{
    SREGS s{};
    return int386x(n, in, out, &s);
}

// DPMI 0300h hands a real-mode register record to a service; see dpmi.cpp.
void pcrealmodeint(int n, union REGS *r, struct SREGS *s)
{
    PC_SERVICE svc = services[n & 255];
    if (svc) svc(r, s, 1);
}
