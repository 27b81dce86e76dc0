#pragma once

#include "engine/core/Routine.h"
#include "publisher/mediation/MXMediationAdAbstract.h"

namespace Moxitune {

// The app-open advertisement, shown when the application comes back to the foreground if every
// registered condition holds (frequency, not the first day, cool-down since the last full-screen ad).
class MXMediationMaxAppOpenAd : public MXMediationAdAbstract {
public:
    static constexpr const char* PP_APPOPEN_FREQ = "AppOpenFrequency";
    static constexpr const char* RC_APPOPEN_FREQ = "AppOpenFrequency";
    static constexpr const char* PP_APPOPEN_CD = "AppOpenCoolDown";
    static constexpr const char* RC_APPOPEN_CD = "AppOpenCoolDown";

    using MXMediationAdAbstract::MXMediationAdAbstract;
    ~MXMediationMaxAppOpenAd() override;

    void InitializeCallbacks() override;
    void Load() override;
    bool IsReady() const override;
    void ShowAdIfReady();
    // Reads frequency and cool-down from the remote configuration; restarts the frequency count.
    void ReadSettings();

    int AppOpenFrequency = 0;
    int AppOpenCoolDown = 10;
    int lastAdIteration = -1;
    int appOpenRetryAttempt = 0;

private:
    bool FrequencyCondition();
    bool FirstDayCondition() const;
    bool CoolDownCondition() const;
    void ReadSettingsOnInitialized(bool success);
    void ShowOnFirstLoad(MXAdInfo info);
    void Loaded(const std::string& adUnitId, MXAdInfo info);
    void LoadFailed(const std::string& adUnitId, std::string error);
    void Displayed(const std::string& adUnitId, MXAdInfo info);
    void Hidden(const std::string& adUnitId, MXAdInfo info);
    void Clicked(const std::string& adUnitId, MXAdInfo info);
    void RevenuePaid(const std::string& adUnitId, MXAdInfo info);
    void DisplayFailed(const std::string& adUnitId, MXAdInfo info);

    Engine::RoutineHandle m_pendingRetry;
    bool m_waitingForFirstLoad = true;
};

} // namespace Moxitune
