#pragma once

namespace Engine {

// Makes what was just written to the data folder last beyond the process. On the desktop the file
// writes themselves do (FileIO syncs them); a page's files live in memory and are copied to the
// browser's storage (IndexedDB) here, at once, the answer arriving later: a full or refused storage
// is shown to the player by the page, and the game plays on with what it has in memory.
class DurableStorage {
public:
    static void Flush();
};

} // namespace Engine
