#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace Zibbet {

// The in-scene matchmaking display: a pulsing "searching" group for a random while, then the
// opponent's name group, announced through OnEnemyFound.
class SearchingCanvas : public Engine::Component {
public:
    static inline Engine::Event<SearchingCanvas*> OnEnemyFound;

    Engine::GameObject* m_searchingParentGO = nullptr; // authored
    Engine::GameObject* m_nameParentGO = nullptr;      // authored

    // The opponent block shows name, rank and flag.
    void UpdateInfos(bool isInternational);

    float searchingAlpha() const { return m_searchingAlpha; }
    bool searching() const { return m_searching; }
    const std::string& shownName() const { return m_shownName; }
    int shownRank() const { return m_shownRank; }
    int shownFlagIndex() const { return m_shownFlagIndex; }
    bool shownInternational() const { return m_shownInternational; }

    void OnEnable() override;
    void Update() override;

private:
    Engine::Routine SearchCR();

    float m_searchingAlpha = 1.0f; // the canvas group opacity, pulsing 1 ↔ 0.5 while searching
    float m_pulseTime = 0.0f;
    bool m_searching = false;
    std::string m_shownName;
    int m_shownRank = 0;
    int m_shownFlagIndex = -1;
    bool m_shownInternational = false;
};

} // namespace Zibbet
