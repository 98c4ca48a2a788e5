/*
 * Compares each tile's place in the list with the garage's current index on every late update and
 * recolours it to match.
 */
#include "frontend/ShownCarTile.h"

#include "frontend/VehicleSelectionScript.h"
#include "ui/Image.h"

namespace gf::frontend {

void ShownCarTile::LateUpdate() {
    const VehicleSelectionScript* g = garage.Get();
    if (!g) return;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (Image* tile = tiles[i].Get())
            tile->color = static_cast<int>(i) == g->carindex ? shown : other;
}

}  // namespace gf::frontend
