/*
 * Helpers that count captured log messages containing a text and lines in a file of the data
 * folder.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <algorithm>
#include <string>

inline std::size_t CountContaining(const Engine::LogCapture& log, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(), [&](const auto& line) {
        return line.message.find(text) != std::string::npos;
    }));
}

/* Counts newline characters, so an unfinished last line is left out; a file that can't be read
   gives 0. */
inline std::size_t LinesOf(const std::string& fileName) {
    const auto text = Engine::FileIO::ReadAll(Engine::DataFolder::Path() / fileName);
    return text ? static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) : 0;
}
