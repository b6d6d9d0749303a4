// Internal logging helpers over Android's liblog, gated by g_logLevel.
#ifndef VOK_LOG_H
#define VOK_LOG_H

#include <android/log.h>
#include <vok/vok_toolkit.h>

namespace vok {

// Tag of the toolkit's object and list helpers.
constexpr const char kToolkitTag[] = "Lanterno.common_function(JNI)";
// Tag of the AES natives.
constexpr const char kAesTag[] = "InJni";

// A message of Android priority `priority` is written iff g_logLevel <= priority - 2,
// with g_logLevel read now. The volatile read keeps the compiler from reusing an
// earlier value (hexdump's skipped lines make no call that would force a reload),
// so a level that another thread stores takes effect from the next message.
inline bool LogEnabled(int priority) {
  return *static_cast<const volatile int*>(&g_logLevel) <= priority - 2;
}

}  // namespace vok

#endif  // VOK_LOG_H
