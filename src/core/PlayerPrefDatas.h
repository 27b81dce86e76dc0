#pragma once

namespace Zibbet {

// Device-local preferences, kept in the engine's key-value store rather than in the save file.
struct PlayerPrefDatas {
    bool soundActive = true;
    bool vibrationActive = true;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;
    bool enableOENotifications = false;
    bool firstTimeOEPopup = true;
};

// The store keys of the preferences. They are fixed: changing one forgets the player's choice.
struct PlayerPrefKey {
    static constexpr const char* SoundActive = "muM46mbgv4674mblh353";
    static constexpr const char* VibrationActive = "kb457hfj343jbj3535l2";
    static constexpr const char* MusicVolume = "387649jvukg3563jv2gvhjkh";
    static constexpr const char* SfxVolume = "35ljnmh3546754jkbj078jh";
    static constexpr const char* EnableOENotifications = "mihsd5fg74df2gh1df5g7h";
    static constexpr const char* FirstTimeOEPopup = "sfg57d3g496z8edf32g1sdhs";
};

} // namespace Zibbet
