// serial.cpp - TCP sockets for the PC's serial lines: listen, accept,
// connect with retries, and fixed records sent and received with bounded
// waits.
#include "serial.h"

#include <arpa/inet.h>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <mutex>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr int HANDLES = 16;

// Received bytes wait in a buffer: one read takes whatever has come, so a
// run of records costs one system call, not two for each.
constexpr int INBUFFER = 4096;

struct LINK_SOCKET {
    int fd = -1;
    uint8_t in[INBUFFER] = {};
    int start = 0, end = 0; // the bytes received and not yet taken
};

LINK_SOCKET sockets[HANDLES];
// The table is one for the process: the tests run the other PC's end on a
// thread of its own, opening and closing its sockets while the PC does.
std::mutex tablelock;

int newhandle(int fd)
{
    std::lock_guard<std::mutex> hold(tablelock);
    for (int h = 0; h < HANDLES; h++) {
        if (sockets[h].fd < 0) {
            sockets[h] = LINK_SOCKET{};
            sockets[h].fd = fd;
            return h;
        }
    }
    std::fprintf(stderr, "korva: more than %d serial sockets open\n", HANDLES);
    close(fd);
    return -1;
}

int valid(int h)
{
    return h >= 0 && h < HANDLES && sockets[h].fd >= 0;
}

uint64_t now_ms()
{
    using namespace std::chrono;
    return (uint64_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits up to wait_ms for fd to be readable; 1 readable, 0 not.
int readable(int fd, int wait_ms)
{
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int r = poll(&p, 1, wait_ms);
        if (r >= 0) return r > 0;
        if (errno != EINTR) return 1; // let the read report the fault
    }
}

// The record's time as it goes on the wire and back: little-endian.
uint64_t wiretime(uint64_t t)
{
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(t);
    return t;
}

void nodelay(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

} // namespace

int hostlinklisten(int port, int any)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::fprintf(stderr, "korva: no socket: %s\n", std::strerror(errno));
        return -1;
    }
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(any ? INADDR_ANY : INADDR_LOOPBACK);
    if (bind(fd, (sockaddr *)&a, sizeof a) != 0 || listen(fd, 4) != 0) {
        std::fprintf(stderr, "korva: cannot listen on port %d: %s\n", port, std::strerror(errno));
        close(fd);
        return -1;
    }
    return newhandle(fd);
}

int hostlinkport(int handle)
{
    if (!valid(handle)) return 0;
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(sockets[handle].fd, (sockaddr *)&a, &len) != 0) return 0;
    return ntohs(a.sin_port);
}

int hostlinkaccept(int listener, int wait_ms)
{
    if (!valid(listener)) return -1;
    if (!readable(sockets[listener].fd, wait_ms)) return -1;
    int fd = accept4(sockets[listener].fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return -1;
    nodelay(fd);
    return newhandle(fd);
}

int hostlinkconnect(const char *host, int port, int wait_ms)
{
    addrinfo hints{}, *res = nullptr;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    char service[16];
    std::snprintf(service, sizeof service, "%d", port);
    if (getaddrinfo(host, service, &hints, &res) != 0 || !res) {
        std::fprintf(stderr, "korva: no address for %s:%d\n", host, port);
        return -1;
    }
    uint64_t end = now_ms() + (uint64_t)(wait_ms > 0 ? wait_ms : 0);
    int handle = -1;
    for (;;) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && connect(fd, res->ai_addr, res->ai_addrlen) == 0) {
            nodelay(fd);
            handle = newhandle(fd);
            break;
        }
        if (fd >= 0) close(fd);
        if (now_ms() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    freeaddrinfo(res);
    return handle;
}

int hostlinksend(int handle, const HOST_LINKREC *recs, int count)
{
    if (!valid(handle) || count <= 0) return 0;
    HOST_LINKREC wire[64];
    if (count > 64)
        return hostlinksend(handle, recs, 64) && hostlinksend(handle, recs + 64, count - 64);
    for (int i = 0; i < count; i++) {
        wire[i] = recs[i];
        wire[i].time_us = wiretime(recs[i].time_us);
    }
    const char *p = (const char *)wire;
    size_t left = (size_t)count * sizeof(HOST_LINKREC);
    while (left) {
        ssize_t n = send(sockets[handle].fd, p, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        p += n;
        left -= (size_t)n;
    }
    return 1;
}

int hostlinkrecv(int handle, HOST_LINKREC *rec, int wait_ms)
{
    if (!valid(handle)) return -1;
    LINK_SOCKET &s = sockets[handle];
    uint64_t end = now_ms() + (uint64_t)(wait_ms > 0 ? wait_ms : 0);
    while (s.end - s.start < (int)sizeof(HOST_LINKREC)) {
        if (s.start > 0) {
            std::memmove(s.in, s.in + s.start, (size_t)(s.end - s.start));
            s.end -= s.start;
            s.start = 0;
        }
        ssize_t n = recv(s.fd, s.in + s.end, (size_t)(INBUFFER - s.end), MSG_DONTWAIT);
        if (n > 0) {
            s.end += (int)n;
            continue;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return -1;
        uint64_t now = now_ms();
        int left = now < end ? (int)(end - now) : 0;
        if (!readable(s.fd, left)) return 0;
    }
    std::memcpy(rec, s.in + s.start, sizeof *rec);
    s.start += (int)sizeof *rec;
    rec->time_us = wiretime(rec->time_us);
    return 1;
}

void hostlinkshutdown(int handle)
{
    if (valid(handle)) shutdown(sockets[handle].fd, SHUT_RDWR);
}

void hostlinkclose(int handle)
{
    if (!valid(handle)) return;
    std::lock_guard<std::mutex> hold(tablelock);
    close(sockets[handle].fd);
    sockets[handle] = LINK_SOCKET{};
}
