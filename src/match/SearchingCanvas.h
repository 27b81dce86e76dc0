#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Zibbet {

class PlayerSumupView;

// The in-scene matchmaking display: a pulsing "searching" group for a random while, then the
// opponent's name group, announced through OnEnemyFound. Its look is the template VIEW_TEMPLATE
// when the world has one (the main scene's screens register it); without it (rigs, tools) the
// search runs the same with nothing to show.
class SearchingCanvas : public Engine::Component {
public:
    static constexpr const char* VIEW_TEMPLATE = "SearchingCanvasView";
    static constexpr float PULSE_ALPHA = 0.5f;
    static constexpr float PULSE_HALF_PERIOD = 0.4f;

    static inline Engine::Event<SearchingCanvas*> OnEnemyFound;

    // Authored: the view fills them in.
    Engine::GameObject* m_searchingParentGO = nullptr;
    Engine::GameObject* m_nameParentGO = nullptr;
    Engine::UI::CanvasGroup* m_searchingCanvasGr = nullptr; // its opacity pulses while searching
    Engine::Ref<PlayerSumupView> m_oppInfoDisplay;
    Engine::Tween alphaTween;

    // Shows the loaded level's opponent: name, rank and flag.
    void UpdateInfos(bool isInternational);
    bool searching() const { return m_searching; }

    void OnEnable() override;

private:
    Engine::Routine SearchCR();

    bool m_searching = false;
};

} // namespace Zibbet
