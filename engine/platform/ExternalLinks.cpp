/*
 * Vets a link, announces it through OnOpenRequested and then hands it to LinkOpener. Because Open
 * works in that order, listeners hear of an accepted link even when opening is off or the launch
 * then fails, but not of a refused one. The switch is one flag for the whole process, on from the
 * start.
 */
#include "engine/platform/ExternalLinks.h"

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"

#include <cctype>

namespace Engine {

namespace {
bool s_openingEnabled = true;
} // namespace

void ExternalLinks::SetOpeningEnabled(bool enabled) { s_openingEnabled = enabled; }

bool ExternalLinks::openingEnabled() { return s_openingEnabled; }

bool ExternalLinks::IsAcceptable(const std::string& url) {
    const auto colon = url.find(':');
    // A dash is legal inside a scheme in the loop below, so a leading one has to be turned away
    // here.
    if (url.empty() || colon == std::string::npos || colon == 0 || url[0] == '-')
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '.' && c != '-')
            return false;
    }
    for (const unsigned char c : url)
        if (c < 0x20 || c == 0x7f)
            return false;
    const std::string scheme = url.substr(0, colon);
    // Local files and scripts are not links a button opens.
    return scheme != "file" && scheme != "javascript" && scheme != "data";
}

bool ExternalLinks::Open(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Warning("ExternalLinks - refused to open '" + url + "'");
        return false;
    }
    OnOpenRequested.Invoke(url);
    if (!s_openingEnabled) {
        Log::Info("ExternalLinks - would open " + url);
        return true;
    }
    std::string error;
    if (!LinkOpener::Launch(url, error)) {
        Log::Error("ExternalLinks - cannot open " + url + ": " + error);
        return false;
    }
    Log::Info("ExternalLinks - opened " + url);
    return true;
}

} // namespace Engine
