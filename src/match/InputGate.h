#pragma once

namespace Zibbet {

class Level;

// The player's throw gate, `GameManager::canInput`: anyone reads it, only the level moves it. It
// opens when the level hands the player a bag and closes when a bag is thrown, when the match
// ends and when the level goes.
class InputGate {
public:
    operator bool() const { return m_open; }

private:
    friend class Level;
    void Set(bool open) { m_open = open; }

    bool m_open = false;
};

} // namespace Zibbet
