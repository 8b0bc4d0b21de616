#pragma once
// How many blocks from operator new the test program holds right now. A leak
// shows as a count that does not return, in every build, not only under a
// sanitizer.
#include <cstddef>

size_t LiveAllocations();
