#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "publisher/mediation/MXAdInfo.h"

#include <functional>

namespace Moxitune {

class MXMediationManager;
class MXMain;

// The loading screen of the initial scene: it waits for the module tree (or a fixed time), shows
// the progress, and then opens the next scene or closes its own panel. Its look is drawn by whoever
// fills ProgressBar; this is its logic.
class MXLoadingScreen : public Engine::Component {
public:
    enum class LoadedAction { LoadNextScene = 0, ClosePanel = 1 };
    enum class ProgressMode { LoadWithInit = 0, LoadWithTime = 1 };

    std::function<void(float fill)> ProgressBar; // the bar's fill, 0 to 1
    LoadedAction ActionWhenLoaded = LoadedAction::LoadNextScene;
    float MaxLoadingTime = 10.0f;
    ProgressMode Mode = ProgressMode::LoadWithInit;

    float progress() const { return m_progress; }
    bool isClosed() const { return m_closed; }
    Engine::Event<> OnClosed;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine WatchLoadingTime();
    void Close();
    void CloseOnInitialized(bool success);
    void CloseOnAppOpen(MXAdInfo info);
    void RemoveListeners();

    float m_progress = 0.0f;
    bool m_closed = false;
    // Kept so that leaving never has to look the modules up (or create them) during teardown.
    Engine::Ref<Engine::Component> m_mediation;
    Engine::Ref<Engine::Component> m_root;
};

} // namespace Moxitune
