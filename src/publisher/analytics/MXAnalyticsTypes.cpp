/*
 * Maps the analytics enums to the names used in outgoing events. Each switch lists all enumerators
 * and has no default, so a compiler that warns about unhandled enumerators can point out a new one
 * that lacks a name.
 */
#include "publisher/analytics/MXAnalyticsTypes.h"

namespace Moxitune::Analytics {

const char* ToString(LevelStatus status) {
    switch (status) {
    case LevelStatus::Start: return "Start";
    case LevelStatus::Complete: return "Complete";
    case LevelStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enum, such as a cast from 0, which then reads as a level
    // start.
    return "Start";
}

const char* ToString(ErrorSeverity severity) {
    switch (severity) {
    case ErrorSeverity::Debug: return "Debug";
    case ErrorSeverity::Info: return "Info";
    case ErrorSeverity::Warning: return "Warning";
    case ErrorSeverity::Error: return "Error";
    case ErrorSeverity::Critical: return "Critical";
    }
    // A severity outside the enum is reported as an error rather than as the mildest level.
    return "Error";
}

// Dismissed and Impression keep their own names here; MXGameAnalytics::ServiceAction narrows them
// before sending.
const char* ToString(AdAction action) {
    switch (action) {
    case AdAction::Clicked: return "Clicked";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::Loaded: return "Loaded";
    case AdAction::Request: return "Request";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Show: return "Show";
    case AdAction::Undefined: return "Undefined";
    case AdAction::Dismissed: return "Dismissed";
    case AdAction::Impression: return "Impression";
    }
    return "Undefined";
}

const char* ToString(AdType type) {
    switch (type) {
    case AdType::Banner: return "Banner";
    case AdType::Interstitial: return "Interstitial";
    case AdType::OfferWall: return "OfferWall";
    case AdType::Playable: return "Playable";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Video: return "Video";
    case AdType::Undefined: return "Undefined";
    case AdType::AppOpen: return "AppOpen";
    }
    return "Undefined";
}

} // namespace Moxitune::Analytics
