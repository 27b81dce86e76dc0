/*
 * Stores a local pose per object and works out world values by walking up the parents on each
 * read. World setters convert their argument into the parent's space and end in the local setters,
 * which normalise the rotation and stamp a new version. The hierarchy itself lives in the owners:
 * a GameObject sits in its parent's m_children or, as a root, in its scene's m_roots, and
 * SetParent moves that ownership. Nothing is cached, so a deep chain costs more to read.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace Engine {

namespace {
// Shared by all transforms so that versions can be compared between them. With separate counters,
// a parent going from 2 to 3 would stay hidden behind a child at 7.
std::uint64_t g_changeCounter = 0;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    m_localPosition = position;
    m_version = ++g_changeCounter;
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Kept at unit length so that the matrix built from it rotates without adding scale.
    m_localRotation = glm::normalize(rotation);
    m_version = ++g_changeCounter;
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    m_localScale = scale;
    m_version = ++g_changeCounter;
}

// Computed from the quaternion, so angles may read back in another form than they were set: 350
// degrees about x comes back as about -10.
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(m_localRotation)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

Transform* Transform::parent() const {
    return m_owner->m_parent ? &m_owner->m_parent->m_transform : nullptr;
}

Transform& Transform::root() {
    Transform* top = this;
    while (Transform* up = top->parent())
        top = up;
    return *top;
}

// Applies scale first, then rotation, then translation. With scale 2, a turn of 90 degrees about y
// and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), then (0, 0, -2), then (5, 0, -2).
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    if (Transform* up = parent())
        return up->localToWorldMatrix() * local;
    return local;
}

// An inverse exists only while no scale component from here up to the root is zero.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    if (Transform* up = parent())
        return up->TransformPoint(m_localPosition);
    return m_localPosition;
}

glm::quat Transform::rotation() const {
    if (Transform* up = parent())
        return glm::normalize(up->rotation() * m_localRotation);
    return m_localRotation;
}

// Multiplies the scales component by component and ignores rotation, so it is only approximate
// below a rotated parent with uneven scale.
glm::vec3 Transform::lossyScale() const {
    if (Transform* up = parent())
        return up->lossyScale() * m_localScale;
    return m_localScale;
}

void Transform::SetPosition(const glm::vec3& position) {
    if (Transform* up = parent())
        SetLocalPosition(up->InverseTransformPoint(position));
    else
        SetLocalPosition(position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Solves parent * local = world for the local part: under a parent turned 30 degrees about y,
    // a world turn of 90 leaves 60 locally.
    if (Transform* up = parent())
        SetLocalRotation(glm::inverse(up->rotation()) * rotation);
    else
        SetLocalRotation(rotation);
}

// The order is free, as each conversion depends on the parents and not on this object's other
// value.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so the length of the vector is kept whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(m_localRotation * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is left as it was.
    if (glm::length(direction) < 1e-6f)
        return;
    SetRotation(LookRotation(direction, worldUp));
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // Compares the squared length, so 1e-12 here is the same limit as the 1e-6 in LookAt.
    if (glm::dot(forward, forward) < 1e-12f)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = glm::normalize(forward);
    // Above 0.9999 the two directions are within about 0.8 degrees of one line, and their cross
    // product would be too short to normalise reliably.
    const glm::vec3 wantedUp = std::abs(glm::dot(z, glm::normalize(up))) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : up;
    // +z is forward: the basis (right, up, forward) with right = up × forward.
    const glm::vec3 x = glm::normalize(glm::cross(wantedUp, z));
    // The vectors are the matrix columns. Forward (0, 0, 1) with up (0, 1, 0) gives x = (1, 0, 0)
    // and y = (0, 1, 0), the identity.
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent())
        return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        return; // would make a cycle
    World& world = *m_owner->m_world;
    const bool wasActive = m_owner->activeInHierarchy();
    // Pose, activity and scene are read before Detach, because they depend on the old parent
    // chain.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Scene* scene = m_owner->scene();

    std::unique_ptr<GameObject> owned = world.Detach(*m_owner);
    if (newParent) {
        m_owner->m_parent = &newParent->gameObject();
        // Only a root holds a scene pointer; GetSiblingIndex relies on it being set whenever there
        // is no parent.
        m_owner->m_scene = nullptr;
        newParent->gameObject().m_children.push_back(std::move(owned));
    } else {
        Scene* home = scene ? scene : world.activeScene();
        m_owner->m_parent = nullptr;
        m_owner->m_scene = home;
        home->m_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale: a world scale of 6 under a parent of 2 becomes a local 3.
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // Needed even when no setter ran above, since a new parent alone changes the world pose.
    m_version = ++g_changeCounter;

    // Done last, so that code run by Wake or Sleep meets the object in its final place.
    const bool isActive = m_owner->activeInHierarchy();
    if (isActive && !wasActive)
        world.Wake(*m_owner);
    else if (!isActive && wasActive)
        world.Sleep(*m_owner);
}

std::size_t Transform::childCount() const { return m_owner->m_children.size(); }

// An index past the end throws std::out_of_range.
Transform& Transform::GetChild(std::size_t index) const { return m_owner->m_children.at(index)->m_transform; }

// Takes the path one name at a time: "a/b" looks for a child "a" and then searches it for "b". If
// several children share a name, the next one is tried when the rest of the path is not found in
// the first. Inactive children are searched too.
Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& child : m_owner->m_children)
        if (child->name() == head) {
            if (slash == std::string::npos)
                return &child->m_transform;
            if (Transform* found = child->m_transform.Find(path.substr(slash + 1)))
                return found;
        }
    return nullptr;
}

// Starts at this transform, so it is also true for the transform itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor)
            return true;
    return false;
}


std::size_t Transform::GetSiblingIndex() const {
    const auto& siblings = m_owner->m_parent ? m_owner->m_parent->m_children : m_owner->m_scene->m_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == m_owner)
            return i;
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = m_owner->m_parent ? m_owner->m_parent->m_children : m_owner->m_scene->m_roots;
    const std::size_t current = GetSiblingIndex();
    // The index is the position after the move. In [A, B, C, D], moving A to 2 first leaves [B, C,
    // D] and then gives [B, C, A, D].
    index = std::min(index, siblings.size() - 1);
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

// The largest possible index, which SetSiblingIndex cuts down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(~std::size_t{0}); }

std::uint64_t Transform::version() const {
    std::uint64_t newest = m_version;
    for (const Transform* t = parent(); t; t = t->parent())
        newest = std::max(newest, t->m_version);
    return newest;
}

} // namespace Engine
