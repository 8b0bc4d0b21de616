#pragma once
// Runs code of a foreign module so that a system exception it raises (an access
// violation, a division by zero) ends only that call, not the program. Windows
// only; C++ exceptions are not its business and must not cross it.

// Runs call(context); false when it raised, in which case whatever the call had
// left on the stack is abandoned.
bool RunGuarded(void (*call)(void* context), void* context);
