/*
 * Judges a parsed A/B-test answer and reads members out of it, without keeping any state. Parse
 * may give a discarded value, which Rejection turns into a reason in words. EntryProblem does the
 * same for one entry, and both return nothing when they have no objection. Text, TypeOf and
 * ParameterValue then turn members into plain values.
 */
#include "publisher/remoteconfig/MXRemoteConfigAnswer.h"

#include "engine/core/JsonText.h"

namespace Moxitune {

MXRemoteConfigAnswer::Json MXRemoteConfigAnswer::Parse(std::string_view text) {
    return Engine::JsonText::Parse<Json>(text);
}

std::optional<std::string> MXRemoteConfigAnswer::Rejection(const Json& response) {
    if (response.is_discarded())
        return "not JSON (or nested too deep)";
    if (!response.is_array() && !response.is_object())
        return "not a collection of entries";
    return std::nullopt;
}

// What makes one entry unusable; such an entry is left out and the others apply.
std::optional<std::string> MXRemoteConfigAnswer::EntryProblem(const Json& entry) {
    if (!entry.is_object())
        return "an entry is not an object";
    const auto type = entry.find(KEY_TYPE);
    if (type == entry.end() || !type->is_string())
        return "an entry has no type";
    // An entry of another type passes even without a name, so a null result here does not promise
    // one.
    if (*type != VALUE_CONFIG && *type != VALUE_ABTEST)
        return std::nullopt; // ignored anyway
    const auto name = entry.find(KEY_NAME);
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        return "an entry has no name";
    const std::string& title = name->get_ref<const std::string&>();
    // Missing params are accepted, but a null is not an object and is refused.
    if (const auto params = entry.find(KEY_PARAMS); params != entry.end() && !params->is_object())
        return "the params of '" + title + "' are not an object";
    if (const auto paramName = entry.find(KEY_PARAM_NAME); paramName != entry.end() && !paramName->is_string())
        return "the parameter name of '" + title + "' is not a text";
    for (const char* key : {KEY_STATUS, KEY_START_TS})
        if (const auto member = entry.find(key); member != entry.end() && !member->is_string())
            return std::string("the ") + key + " of '" + title + "' is not a text";
    // Only the type is checked: the text "abc" passes here.
    if (const auto days = entry.find(KEY_MATURATION_TIME);
        days != entry.end() && !days->is_number() && !days->is_string())
        return "the maturation time of '" + title + "' is not a number";
    return std::nullopt;
}

std::string MXRemoteConfigAnswer::Text(const Json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null())
        return {};
    // The replace handler substitutes invalid UTF-8, where the default one would throw. A number 7
    // gives "7".
    return it->is_string() ? it->get<std::string>() : it->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string MXRemoteConfigAnswer::TypeOf(const Json& entry) {
    auto it = entry.find(KEY_TYPE);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

MXRemoteValue MXRemoteConfigAnswer::ParameterValue(const Json& value) {
    // Whole numbers become double too: 5 is stored as 5.0, and ToInt gives 5 again.
    if (value.is_number())
        return MXRemoteValue(value.get<double>());
    if (value.is_string())
        return MXRemoteValue(value.get<std::string>());
    // A boolean true becomes the text "true", which ToBool still reads but ToInt does not.
    return MXRemoteValue(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace Moxitune
