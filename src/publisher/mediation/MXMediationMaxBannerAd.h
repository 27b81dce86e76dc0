#pragma once

#include "publisher/mediation/MXMediationAdAbstract.h"

namespace Moxitune {

// The banner at the bottom of the screen. The SDK keeps it refreshed; it has no retry of its own.
class MXMediationMaxBannerAd : public MXMediationAdAbstract {
public:
    using MXMediationAdAbstract::MXMediationAdAbstract;

    void InitializeCallbacks() override;
    void Load() override;
    bool IsReady() const override { return isBannerLoaded; }
    void Show();
    void Hide();

    bool isBannerLoaded = false;
    bool isBannerShowing = false;
    bool showBannerAsked = false;

private:
    void Loaded(const std::string& adUnitId, MXAdInfo info);
    void LoadFailed(const std::string& adUnitId, std::string error);
    void Clicked(const std::string& adUnitId, MXAdInfo info);
    void RevenuePaid(const std::string& adUnitId, MXAdInfo info);
    MXAdInfo LoadedInfo() const;
};

} // namespace Moxitune
