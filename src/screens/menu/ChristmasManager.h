#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <chrono>
#include <optional>
#include <string>

namespace Zibbet {
class UIParticles;
}

namespace Zibbet::Scene::MainScene::UI {

// The winter-holiday decoration of the main menu: a greeting popup at most once every 120 hours
// and snow when the phone is shaken (or the A key is held). The remote "ChristmasEvent" value
// switches it.
class ChristmasManager : public Engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* FMT = "O";
    static constexpr const char* LAST_DATE_KEY = "ChristmasPopup-Open_LastDate";
    static constexpr int HOURS_BETWEEN_POPUPS = 120;
    static constexpr float SHAKE_THRESHOLD = 1.5f; // in g
    static constexpr double SNOW_SECONDS = 10.0;

    Engine::Ref<Zibbet::UIParticles> snowParticle;

    void CheckingPopup();
    void OpenPopup();
    bool snowing() const;

    // Local date-times in the round-trip "O" form: 2026-12-24T10:59:00.0000000+01:00.
    static std::string FormatRoundTrip(TimePoint utc, std::chrono::seconds offset);
    // The instant written, with the offset it was written in.
    static std::optional<std::pair<TimePoint, std::chrono::seconds>> ParseRoundTrip(const std::string& text);
    // Whole hours between the two local times, both cut to the hour; empty when from is after to.
    static std::optional<long long> HourStrikesBetween(TimePoint fromLocal, TimePoint toLocal);

    void Update() override;

private:
    Engine::Routine SnowCR();
    bool ChristmasPopupShown() const;
};

} // namespace Zibbet::Scene::MainScene::UI
