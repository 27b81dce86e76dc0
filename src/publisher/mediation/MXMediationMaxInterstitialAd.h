/*
 * Declares the interstitial format on top of MXMediationAdAbstract, whose constructors it
 * inherits. Callers load, check and show through the public methods, while the private handlers
 * each take an ad unit id with the info or error text of one report.
 */
#pragma once

#include "publisher/mediation/MXMediationAdAbstract.h"

namespace Moxitune {

// A full-screen interstitial: load, retry with doubling waits, show, reload after it closes.
class MXMediationMaxInterstitialAd : public MXMediationAdAbstract {
public:
    using MXMediationAdAbstract::MXMediationAdAbstract;

    void InitializeCallbacks() override;
    void Load() override;
    bool IsReady() const override;
    void Show(const std::string& interstitialPlacementName);
    int RetryAttempt() const { return m_interstitialRetryAttempt; }

private:
    void Loaded(const std::string& adUnitId, MXAdInfo info);
    void LoadFailed(const std::string& adUnitId, std::string error);
    void Displayed(const std::string& adUnitId, MXAdInfo info);
    void Clicked(const std::string& adUnitId, MXAdInfo info);
    void RevenuePaid(const std::string& adUnitId, MXAdInfo info);
    void Hidden(const std::string& adUnitId, MXAdInfo info);
    void DisplayFailed(const std::string& adUnitId, MXAdInfo info);

    // Starts at zero; RetryAttempt() gives callers a read-only copy.
    int m_interstitialRetryAttempt = 0;
};

} // namespace Moxitune
