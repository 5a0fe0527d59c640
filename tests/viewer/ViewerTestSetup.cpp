// This test process stands in for the viewer program: its web engine keeps or leaves the
// sandbox as the program's does, decided before the engine starts.
#include "viewer/ViewerSandbox.h"

namespace {
[[maybe_unused]] const bool sandboxed = ViewerSandbox::Prepare();
} // namespace
