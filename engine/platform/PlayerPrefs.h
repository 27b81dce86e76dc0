#pragma once

#include <cstddef>
#include <string>

namespace Engine {

// Device preferences: a key-value store of ints, floats and strings kept in one JSON file of the
// data folder. Changes are written atomically at the end of the frame, on Save and on quit.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();  // writes now
    // Writes if anything changed; while writes fail, only as often as the growing retry delay allows.
    static void Flush();
    static bool HasUnsavedChanges();
    // Forgets what is in memory so the next read loads the file of the current data folder.
    static void Reload();

    static constexpr const char* FILENAME = "prefs.json";
    // A few dozen settings and dates; a larger file was not written by the game.
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
};

} // namespace Engine
