// The coroutine library under one name. libc++ before 14 (the one the browser toolchain ships)
// has it only as the coroutines TS: <experimental/coroutine>, in std::experimental. Our code
// names these types through host::coro and includes this header, never <coroutine> itself.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
namespace host::coro {
namespace library = std::experimental;
}
#else
#include <coroutine>
namespace host::coro {
namespace library = std;
}
#endif

namespace host::coro {
using library::coroutine_handle;
using library::suspend_always;
using library::suspend_never;
}  // namespace host::coro
