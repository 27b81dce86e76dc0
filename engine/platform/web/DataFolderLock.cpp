#include "engine/platform/DataFolderLock.h"

#include "engine/platform/DataFolder.h"

#include <emscripten.h>

namespace Engine {

// A page cannot hold a file lock against another tab: the page takes the browser's lock named
// after the data folder before the game starts (web/index.html) and says here whether it got it.
// The browser drops it when the tab closes or crashes.
EM_JS(int, web_data_folder_held, (), { return Module.dataFolderHeld === false ? 0 : 1; });

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    if (!web_data_folder_held()) {
        error = "the data folder " + folder.string() + " is in use by another " + DataFolder::ApplicationName() +
                " tab; close it to play here";
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
}

DataFolderLock::~DataFolderLock() = default;

} // namespace Engine
