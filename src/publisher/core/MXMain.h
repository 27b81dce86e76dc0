#pragma once

#include "publisher/core/MXModuleParentBase.h"
#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

// The root of the module tree: it starts every manager and completes when all have reported.
// It also keeps the player's first and last connection dates.
class MXMain : public MXModuleTemplate<MXMain, MXModuleCallbacks, MXModuleParentBase> {
public:
    static constexpr const char* PP_DATE_FIRST_CO = "dateFirstCo";
    static constexpr const char* PP_DATE_LAST_CO = "dateLastCo";

    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "SDK"; }
    std::string RemoteConfigKey() const override { return "MoxituneSDK"; }
    std::string LogColor() const override;

    bool IsFirstConnection() const { return m_isFirstConnection; }
    int DaysSinceFirstConnection() const { return m_daysSinceFirstConnection; }
    int DaysSinceLastConnection() const { return m_daysSinceLastConnection; }

    float TotalModules = 0.0f;

protected:
    void InitializeCallbacks() override;
    void OnAwake() override;
    void OnStart() override;
    void InitializeModule() override;

private:
    void UpdateConnectionDates();

    int m_moduleCount = 0;
    bool m_isFirstConnection = false;
    int m_daysSinceFirstConnection = 0;
    int m_daysSinceLastConnection = 0;
};

} // namespace Moxitune
