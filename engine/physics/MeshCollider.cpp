/*
 * Checks triangle data once when it is set, then turns it into a Bullet shape whenever the physics
 * world asks for one. Setting a mesh or the convex flag only stores data and triggers a rebuild;
 * BuildShape then picks an empty shape, a convex hull or an exact triangle mesh.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace Engine {

namespace {
constexpr float kHullMargin = 0.01f; // hulls grow by their margin; keep it thin
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0)
        Log::Warning("Mesh collider '" + name() + "': index count is not a multiple of 3; the rest is ignored");
    // Drops the incomplete last triangle: 7 indices become 6. The loops here and in BuildShape
    // read i + 1 and i + 2 unchecked and rely on this.
    triangles.resize(triangles.size() - triangles.size() % 3);
    for (std::size_t i = 0; i < triangles.size(); i += 3)
        if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() || triangles[i + 2] >= vertices.size()) {
            Log::Warning("Mesh collider '" + name() + "': a triangle refers to a missing vertex; mesh dropped");
            triangles.clear();
            break;
        }
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    m_convex = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale, bool forDynamicBody) {
    // Tested before the convex case, so vertices without triangles give no hull either.
    if (m_triangles.empty())
        return std::make_unique<btCompoundShape>(); // touches nothing
    if (forDynamicBody || m_convex) {
        if (!m_convex)
            Log::Warning("Mesh collider '" + name() + "' is on a dynamic body; using its convex hull");
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update, so recalcLocalAabb does it once after
        // the last point. Vertices no triangle uses still shape the hull.
        for (const glm::vec3& vertex : m_vertices)
            hull->addPoint(BulletMath::ToBullet(vertex * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < m_triangles.size(); i += 3)
        mesh->addTriangle(BulletMath::ToBullet(m_vertices[m_triangles[i]] * scale),
                          BulletMath::ToBullet(m_vertices[m_triangles[i + 1]] * scale),
                          BulletMath::ToBullet(m_vertices[m_triangles[i + 2]] * scale));
    // Bullet keeps only a raw pointer to the triangles, so m_mesh must outlive this shape.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    m_mesh = std::move(mesh); // the previous shape is gone by now: the world drops it before rebuilding
    return shape;
}

} // namespace Engine
