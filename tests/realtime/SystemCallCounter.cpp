// A seccomp filter for one thread that turns each of its system calls into a SIGSYS, and a
// handler that counts them and makes them fail instead of entering the kernel.

#include "SystemCallCounter.h"

#if defined(__linux__)

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>

#if defined(__x86_64__)
#define VOZOZ_SECCOMP_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define VOZOZ_SECCOMP_ARCH AUDIT_ARCH_AARCH64
#endif

// The si_code of a seccomp trap; older C libraries leave it to the kernel's headers.
#if ! defined(SYS_SECCOMP)
#define SYS_SECCOMP 1
#endif

namespace
{
// Read and written by the signal handler, so they have to be lock-free.
std::atomic<bool> counting { false };
std::atomic<long> count { 0 };
std::atomic<long> firstNumber { -1 };
static_assert (std::atomic<bool>::is_always_lock_free && std::atomic<long>::is_always_lock_free);

#if defined(VOZOZ_SECCOMP_ARCH)
void setResult (void* context, long result) noexcept
{
    auto& registers = static_cast<ucontext_t*> (context)->uc_mcontext;
#if defined(__x86_64__)
    registers.gregs[REG_RAX] = result;
#else
    registers.regs[0] = static_cast<unsigned long long> (result);
#endif
}

void onTrappedCall (int, siginfo_t* info, void* context)
{
    if (info->si_code != SYS_SECCOMP)
        return;
    if (counting.load())
    {
        if (count.fetch_add (1) == 0)
            firstNumber.store (info->si_syscall);
    }
    setResult (context, -ENOSYS);
}

sock_filter statement (unsigned short code, unsigned int k)
{
    return { code, 0, 0, k };
}

sock_filter jumpIfEqual (unsigned int k, unsigned char ifTrue, unsigned char ifFalse)
{
    return { BPF_JMP | BPF_JEQ | BPF_K, ifTrue, ifFalse, k };
}
#endif
} // namespace

namespace realtime
{
std::string trapSystemCalls()
{
#if ! defined(VOZOZ_SECCOMP_ARCH)
    return "no seccomp filter written for this architecture";
#else
    struct sigaction action = {};
    action.sa_sigaction = onTrappedCall;
    action.sa_flags = SA_SIGINFO;
    if (sigaction (SIGSYS, &action, nullptr) != 0)
        return std::string ("sigaction: ") + std::strerror (errno);

    constexpr unsigned short load = BPF_LD | BPF_W | BPF_ABS;
    constexpr unsigned short ret = BPF_RET | BPF_K;
    // A call through another ABI (i386 on x86-64) has other numbers, so the architecture is
    // checked first and such calls are trapped; x32 calls carry a flag in their number and are
    // trapped as well.
    sock_filter program[] = {
        statement (load, offsetof (seccomp_data, arch)),
        jumpIfEqual (VOZOZ_SECCOMP_ARCH, 1, 0),
        statement (ret, SECCOMP_RET_TRAP),
        statement (load, offsetof (seccomp_data, nr)),
        jumpIfEqual (__NR_rt_sigreturn, 2, 0),
        jumpIfEqual (__NR_exit, 1, 0),
        statement (ret, SECCOMP_RET_TRAP),
        statement (ret, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter = { static_cast<unsigned short> (std::size (program)), program };

    if (prctl (PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return std::string ("PR_SET_NO_NEW_PRIVS: ") + std::strerror (errno);
    // Without SECCOMP_FILTER_FLAG_TSYNC the filter binds this thread alone.
    if (syscall (SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) != 0)
        return std::string ("seccomp: ") + std::strerror (errno);
    return {};
#endif
}

void startCountingSystemCalls() noexcept
{
    count.store (0);
    firstNumber.store (-1);
    counting.store (true);
}

SystemCalls stopCountingSystemCalls() noexcept
{
    counting.store (false);
    return { count.load(), firstNumber.load() };
}
} // namespace realtime

#endif
