#pragma once

#include "content/UnlockableContentScriptable.h"
#include "match/BagCamera.h"
#include "match/ThrowType.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

#include <glm/glm.hpp>

#include <optional>

namespace Zibbet {

// A thrown bag: a rigid body with the game's throw formula, landing detection and board scoring.
// Created as a child of the level's spawn point, so its local position is in spawn coordinates.
class Cornbag : public Engine::Component {
public:
    static constexpr const char* TAG = "Cornbag";
    static constexpr const char* PLATE_TAG = "Plate";
    static constexpr float REST_SPEED = 0.1f;
    static constexpr double SETTLE_SECONDS = 0.15; // at rest this long, a scored bag sleeps
    static constexpr float PLATE_SEARCH_RADIUS = 0.1f;

    static inline Engine::Event<> OnCornbagThrowed;
    static inline Engine::Event<Cornbag*, bool, float> OnCornbagLanded;
    // Every throw with its force, and every impact of a thrown bag (what it hit, how hard).
    static inline Engine::Event<Cornbag*, glm::vec3> OnCornbagLaunched;
    static inline Engine::Event<Cornbag*, const Engine::Collision&> OnCornbagImpact;
    static inline Engine::Event<int, int, int, glm::vec3> OnCornBagScoreAction;

    // Authored on the bag template.
    Engine::RigidBody* m_rb = nullptr;
    float m_throwForceX = 1.0f;
    float m_throwForceY = 1.0f;
    float m_throwForceZ = 1.0f;

    bool onlyOnce = false;
    bool isTriggered = false;
    int idCornbag = 0;
    UnlockableContentPtr landingFx;

    bool ThrowWithInput(glm::vec2 swipeDirection, float timeInterval, bool isPlayer);
    // The bag camera that took this bag as its target; the bag tells it of the throw and of the
    // first impact.
    void FollowWith(BagCamera* camera) { m_followingCamera = camera; }
    virtual bool IsPlayerBag() const { return false; }
    // A bag waiting on the table casts no shadow: the table casts none either, so its shadow would
    // lie on the grass under it as a dark square of its own. It casts one once thrown.
    void CastShadows(bool cast);

    bool throwed() const { return m_throwed; }
    bool hasHitGround() const { return m_hasHitGround; }
    bool landed() const { return m_landed; }
    bool scored() const { return m_scored; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerStay(Engine::Collider& other) override;

protected:
    void ReportScore(int score);

private:
    void EvaluateRest();
    void SleepOnceSettled();

    bool m_throwed = false;
    bool m_hasHitGround = false;
    bool m_landed = false;
    bool m_scored = false;
    std::optional<double> m_restingSince; // game time since which the scored bag counts as at rest
    Engine::Ref<BagCamera> m_followingCamera;
};

} // namespace Zibbet
