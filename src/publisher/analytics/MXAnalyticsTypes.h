/*
 * Defines the shared vocabulary of analytics events. Numbering starts at 1, so a zeroed value
 * matches no enumerator and ToString gives its fallback name.
 */
#pragma once

namespace Moxitune::Analytics {

enum class LevelStatus { Start = 1, Complete = 2, Fail = 3 };

enum class AdAction {
    Clicked = 1,
    FailedShow = 2,
    Loaded = 3,
    Request = 4,
    RewardReceived = 5,
    Show = 6,
    Undefined = 7,
    Dismissed = 8,
    Impression = 9,
};

enum class AdType {
    Banner = 1,
    Interstitial = 2,
    OfferWall = 3,
    Playable = 4,
    RewardedVideo = 5,
    Video = 6,
    Undefined = 7,
    AppOpen = 8,
};

// How bad a reported error is, mildest first.
enum class ErrorSeverity { Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

// These names go into the events that are posted, so changing one changes what the collector
// receives.
const char* ToString(LevelStatus status);
const char* ToString(ErrorSeverity severity);
const char* ToString(AdAction action);
const char* ToString(AdType type);

} // namespace Moxitune::Analytics
