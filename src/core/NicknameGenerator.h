#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zibbet {

// The names the AI opponents play under, read from the "nicknames" asset (one per line).
class NicknameGenerator {
public:
    // Reads the asset and splits it at every line feed, empty pieces included.
    static void Init();
    static void Load(std::string_view text);
    // A uniformly drawn name; reads the asset first if Init has not run.
    static std::string GetRandomNickname();
    static const std::vector<std::string>& nicknames() { return s_nicknames; }

private:
    static inline std::vector<std::string> s_nicknames;
};

} // namespace Zibbet
