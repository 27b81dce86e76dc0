#pragma once

#include "content/ClaimType.h"
#include "content/ContentModel.h"
#include "content/UnlockableContentType.h"

#include <memory>
#include <string>
#include <vector>

namespace Zibbet {

// One catalogue entry. Other arrays (VIP, missions, tournament prizes) share the same object, so an
// entry's identity is its address and its position is found in the catalogue of its kind.
struct UnlockableContentScriptable {
    std::string id;            // authored key, used by the other arrays to refer to the entry
    std::string name;
    std::string icon;          // icon resource name; icons are generated from the model's palette
    UnlockableContentType contentType = UnlockableContentType::BAG;
    ClaimType claimType = ClaimType::Shop;
    std::string contentToLoad; // template name of the model (bag, board, character) or the effect (FX)
    ContentModel model;
};

using UnlockableContentPtr = std::shared_ptr<const UnlockableContentScriptable>;
using UnlockableContentArray = std::vector<UnlockableContentPtr>;

} // namespace Zibbet
