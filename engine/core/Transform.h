#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

namespace Engine {

class GameObject;

// Position, rotation and scale relative to the parent, and the place of an object in its hierarchy.
// World values are derived from the parents on every read, so they are never stale.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}

    GameObject& gameObject() const { return *m_owner; }

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const; // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 eulerAngles() const; // degrees
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const; // +z
    glm::vec3 right() const;   // +x
    glm::vec3 up() const;      // +y

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& worldOffset);
    void Rotate(const glm::vec3& eulerDegrees); // about local axes
    // Turns forward (+z) to the target, keeping up as near `worldUp` as it can be.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    // The rotation that points +z along `forward` with +y as near `up` as it can be: the identity
    // for a zero direction, and the world's +z taken for up when `forward` is along `up`.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

    Transform* parent() const;
    Transform& root();
    // Keeps the world pose by default, like a scene editor's drag and drop.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    Transform* Find(const std::string& path) const; // "a/b/c" by child names
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();

    // Grows on every change of this transform or of one of its parents since it was last read
    // by a watcher (physics uses it to tell a moved body from a simulated one).
    std::uint64_t version() const;

private:
    GameObject* m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    std::uint64_t m_version = 0;
};

} // namespace Engine
