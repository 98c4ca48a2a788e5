#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <variant>
#include <vector>

#include "core/Component.h"

namespace gf {

class Rigidbody;
class TerrainData;

// Shapes the physics world knows, in the collider's own space (before its object's scale).
struct BoxShape {
    glm::vec3 size{1.0f};
};
struct SphereShape {
    float radius = 0.5f;
};
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;  // end to end, along the local y axis
};
struct ConvexShape {
    std::vector<glm::vec3> points;
};
struct HeightfieldShape {
    std::shared_ptr<const TerrainData> terrain;
};
using ShapeSpec = std::variant<BoxShape, SphereShape, CapsuleShape, ConvexShape, HeightfieldShape>;

// A collision shape on an object. Solid colliders belong to the rigid body of their nearest
// parent (or own object) that has one, and are static otherwise; a trigger reports objects
// entering, staying in and leaving it instead of colliding.
class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};

    // The rigid body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    virtual ShapeSpec Shape() const = 0;
    // Tell the world that the shape's size changed.
    void MarkShapeChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};
    ShapeSpec Shape() const override { return BoxShape{size}; }
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ShapeSpec Shape() const override { return SphereShape{radius}; }
    // Sets the radius and rebuilds the shape.
    void SetRadius(float r) {
        radius = r;
        MarkShapeChanged();
    }
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    ShapeSpec Shape() const override { return CapsuleShape{radius, height}; }
};

class ConvexCollider : public Collider {
  public:
    std::vector<glm::vec3> points;
    ShapeSpec Shape() const override { return ConvexShape{points}; }
};

class TerrainCollider : public Collider {
  public:
    std::shared_ptr<const TerrainData> terrain;
    ShapeSpec Shape() const override { return HeightfieldShape{terrain}; }
};

}  // namespace gf
