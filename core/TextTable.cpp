#include "core/TextTable.h"

#include <algorithm>

// The generator keeps the entries in ascending order of ID.
const char* TextTable::Find(int id) const
{
    const TextTableEntry* end = entries + count;
    const TextTableEntry* found =
        std::lower_bound(entries, end, id, [](const TextTableEntry& entry, int wanted) { return entry.id < wanted; });
    return found != end && found->id == id ? found->text : nullptr;
}
