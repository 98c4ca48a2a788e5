/*
 * Looks a scene object up by a script's name, splitting off a trailing #K to choose among objects
 * that share it.
 */
#include "scenario/ScenarioObjects.h"

#include <charconv>

#include "core/Scene.h"

namespace gf {

GameObject* ScenarioObjects::Find(const Scene& scene, std::string_view name, bool includeInactive) {
    const std::size_t hash = name.rfind('#');
    int ordinal = 0;
    if (hash != std::string_view::npos) {
        const std::string_view digits = name.substr(hash + 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
        if (error != std::errc() || end != digits.data() + digits.size() || ordinal < 1)
            ordinal = 0;  // not a count: '#' is part of the name
    }
    if (ordinal == 0) return scene.Find(name, includeInactive);
    const std::string_view base = name.substr(0, hash);
    for (const auto& object : scene.objects()) {
        // For Rock#2 the first Rock lowers ordinal to 1 and is passed over, the second lowers it
        // to 0 and is returned; objects pending destruction are not counted.
        if (object->IsDestroyPending() || object->name() != base || --ordinal > 0) continue;
        return includeInactive || object->activeInHierarchy() ? object.get() : nullptr;
    }
    return nullptr;
}

}  // namespace gf
