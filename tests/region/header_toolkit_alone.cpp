// The toolkit header first and alone: it must bring everything it uses.
#include <vok/vok_toolkit.h>

namespace {

[[maybe_unused]] const auto kDump = &hexdump;

}  // namespace
