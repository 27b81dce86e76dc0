#include "engine/platform/Device.h"

#include "engine/platform/web/JsText.h"

#include <emscripten.h>

namespace Engine {

// The browser tells the system it runs on, not the page's own (which would be the WebAssembly
// runtime): the client hints where it has them, else the platform string ("Linux x86_64").
EM_JS(int, web_device_system, (char* out, int capacity), {
    const hints = navigator.userAgentData;
    const platform = navigator.platform || "";
    return stringToUTF8((hints && hints.platform) || platform.split(" ")[0] || "", out, capacity);
});

EM_JS(int, web_device_model, (char* out, int capacity), {
    const hints = navigator.userAgentData;
    return stringToUTF8(navigator.platform || (hints && hints.platform) || "", out, capacity);
});

namespace {
std::string OrUnknown(std::string text) { return text.empty() ? "Unknown" : text; }
} // namespace

std::string Device::SystemName() {
    return OrUnknown(Web::JsText([](char* out, int capacity) { return web_device_system(out, capacity); }));
}

std::string Device::Model() {
    return OrUnknown(Web::JsText([](char* out, int capacity) { return web_device_model(out, capacity); }));
}

} // namespace Engine
