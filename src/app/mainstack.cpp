// SPDX-License-Identifier: MIT
// Room for the main thread's stack.
//
// Linux grows the main thread's stack on demand up to the soft RLIMIT_STACK read at the time
// of each growth, so raising the limit here takes effect at once, without starting the
// program again; the kernel keeps at least 128 MiB below the stack free of other mappings,
// more than the limit asked for. Threads started later keep the default size that was set
// when the program started. Running the window on another thread is not an option: Qt's
// widgets belong to the main thread.
#include "app/mainstack.h"

#include <algorithm>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace quendle {

std::size_t reserveMainStack(std::size_t bytes)
{
#if defined(__linux__)
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0)
        return 0;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < rlim_t(bytes)) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? rlim_t(bytes)
                                                          : std::min(rlim_t(bytes), limit.rlim_max);
        if (setrlimit(RLIMIT_STACK, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? bytes : std::size_t(limit.rlim_cur);
#else
    // Windows and macOS take the main thread's stack size from the executable, set when
    // it is linked (src/app/CMakeLists.txt).
    (void)bytes;
    return 0;
#endif
}

}  // namespace quendle
