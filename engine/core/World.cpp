/*
 * Drives the frame and owns object lifetimes: it creates, wakes, starts, updates and frees objects
 * and their components, and swaps scenes. An enabled component enters m_live and, until started,
 * m_pendingStart; Step calls Start first and then walks m_live for the update hooks. Destruction
 * and scene loads are only recorded when asked for, and Step carries them out after rendering,
 * when no update pass is walking the list. Hooks may re-enter this code almost anywhere, so loops
 * go by index, queues are moved out before they are run, and flags are set before the hook they
 * guard.
 */
#include "engine/core/World.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace {
World* g_current = nullptr;
constexpr float kMaximumDeltaTime = 1.0f / 3.0f; // a long stall never runs away into many steps
} // namespace

// Worlds nest: the new one remembers the current one and the destructor puts it back, so they must
// be destroyed in reverse order of creation.
World::World() : m_previous(g_current) {
    m_persistentScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    m_activeScene = std::make_unique<Scene>(-2, "Untitled");
    g_current = this;
}

World::~World() {
    // Tear the scenes down with their callbacks while every system still exists.
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()})
        while (!scene->m_roots.empty())
            DestroyNow(*scene->m_roots.back());
    // Routines go before the systems, so whatever they hold is released while the systems still
    // exist.
    m_routines = RoutineScheduler();
    m_systems.clear();
    g_current = m_previous;
}

// Needs a living world; where there may be none, ask HasCurrent first.
World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------------------- frame loop

void World::Step(float unscaledDeltaTime) {
    // Picks up a load requested before this Step, such as the first scene, so its objects take
    // part in this frame.
    ProcessSceneLoad();
    // A negative delta becomes 0 and a 2 s stall counts as 1/3 s. With a fixed step of 0.02 and
    // time scale 1, that is 16 or 17 fixed steps at most, depending on what the accumulator
    // carried over.
    const float unscaled = std::clamp(unscaledDeltaTime, 0.0f, kMaximumDeltaTime);
    m_time.frameCount += 1;
    m_time.unscaledDeltaTime = unscaled;
    m_time.unscaledTime += unscaled;
    m_time.deltaTime = unscaled * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_wallClock.SetUnscaledTime(m_time.unscaledTime);

    for (std::size_t i = 0; i < m_systems.size(); ++i) // a hook may create a system
        m_systems[i]->OnFrameBegin();

    RunPendingStarts();
    // Scaled time feeds the accumulator, so a time scale of 0 stops the fixed steps while Update
    // and LateUpdate still run.
    m_accumulator += m_time.deltaTime;
    const double step = m_time.fixedDeltaTime;
    // The small tolerance lets a step run when rounding leaves the sum a hair short of it. The
    // remainder carries over to the next frame. The step must be positive, or the loop would never
    // drain.
    while (m_accumulator >= step - 1e-9) {
        m_accumulator -= step;
        m_time.inFixedStep = true;
        ForEachLive(Component::IDLE_FIXED_UPDATE, [](Component& component) { component.FixedUpdate(); });
        for (std::size_t i = 0; i < m_systems.size(); ++i)
            m_systems[i]->OnFixedStep(m_time.fixedDeltaTime);
        m_time.inFixedStep = false;
    }

    // Run a second time so that components enabled during the starts above or the fixed steps get
    // Start before this frame's Update.
    RunPendingStarts();
    ForEachLive(Component::IDLE_UPDATE, [](Component& component) { component.Update(); });
    m_routines.Tick();
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnAfterRoutines();
    ForEachLive(Component::IDLE_LATE_UPDATE, [](Component& component) { component.LateUpdate(); });
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnRender();

    // Destroyed objects go first, then the scene change, and only then is m_live compacted, so the
    // holes both leave are closed in one go.
    ProcessDestroyQueue();
    ProcessSceneLoad();
    CompactLive();
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnFrameEnd();
}

// Works by index because a hook may append to m_live and move its storage. A component disabled
// during the pass leaves a null slot, which is skipped, and m_iterating keeps CompactLive from
// shifting slots meanwhile.
template <class F>
void World::ForEachLive(unsigned char hook, F&& call) {
    ++m_iterating;
    // Components enabled during the pass join on the next frame.
    const std::size_t count = m_live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_live[i];
        if (component && component->m_started && !(component->m_idleHooks & hook))
            call(*component);
    }
    --m_iterating;
}

// Closes the holes while keeping the enable order: [A, null, B] becomes [A, B], with B's slot
// going from 2 to 1.
void World::CompactLive() {
    if (m_iterating > 0 || m_liveHoles == 0)
        return;
    std::size_t kept = 0;
    for (Component* component : m_live)
        if (component) {
            component->m_updateSlot = kept;
            m_live[kept++] = component;
        }
    m_live.resize(kept);
    m_liveHoles = 0;
}

void World::RunPendingStarts() {
    if (m_pendingStart.empty())
        return;
    // Moved out first, since Start may enable further components; those land in the fresh list and
    // wait for the next call.
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (auto& ref : pending) {
        Component* component = ref.get();
        // The reference is empty if the component is gone. One that was enabled, disabled and
        // enabled again before starting is queued twice, and m_started drops the second entry.
        if (!component || component->m_started)
            continue;
        if (!component->isActiveAndEnabled())
            continue; // disabled before its first frame: enabling it again queues it anew
        component->m_started = true;
        component->Start();
    }
}

// ---------------------------------------------------------------------------- objects

GameObject& World::CreateObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, name));
    GameObject& created = *object;
    // Only a root is given its scene here; a child is reached through its parent. Detach relies on
    // the same split to find the list that owns an object.
    if (parent) {
        created.m_parent = &parent->gameObject();
        parent->gameObject().m_children.push_back(std::move(object));
    } else {
        created.m_scene = m_activeScene.get();
        m_activeScene->m_roots.push_back(std::move(object));
    }
    if (m_constructionDepth > 0)
        m_constructed.emplace_back(&created);
    return created;
}

void World::OnComponentAttached(Component& component) {
    // Added to a tree that is being torn down (a getter that adds what is missing, called from
    // OnDisable or OnDestroy): it never wakes, so it never joins the frame lists.
    if (InDestroyedTree(*component.m_gameObject)) {
        component.m_destroying = true;
        return;
    }
    if (m_constructionDepth > 0) {
        m_constructed.emplace_back(component.m_gameObject); // woken when construction ends
        return;
    }
    // Outside a construction scope Awake runs right here, before the caller can fill in fields. On
    // an inactive object it waits for Wake.
    if (component.m_gameObject->activeInHierarchy()) {
        component.m_awoken = true;
        component.Awake();
        // Checked afresh because Awake may have disabled or destroyed the component or deactivated
        // its object.
        if (component.m_enabled && !component.isDestroying() && component.m_gameObject->activeInHierarchy())
            EnableComponent(component);
    }
}

// The component must be fully constructed by now, because isA is a dynamic_cast and would not see
// the derived type earlier.
void World::Register(Component& component) {
    component.m_registrySlot = m_components.size();
    m_components.push_back(&component);
    for (auto& [type, kept] : m_componentsByType)
        if (kept.isA(component))
            kept.members.push_back(&component);
}

void World::Unregister(Component& component, bool whole) {
    const std::size_t slot = component.m_registrySlot;
    // A component already removed has the slot ~0, which fails the range check, so a second call
    // does nothing.
    if (slot >= m_components.size() || m_components[slot] != &component)
        return;
    // The last entry fills the gap: removing A from [A, B, C] gives [C, B]. The order of
    // m_components therefore means nothing, and lookups with several matches fall back on scene
    // order.
    m_components[slot] = m_components.back();
    m_components[slot]->m_registrySlot = slot;
    m_components.pop_back();
    component.m_registrySlot = ~std::size_t{0};
    // Inside its destructor a component no longer says what it is: then look in every list.
    for (auto& [type, kept] : m_componentsByType)
        if (!whole || kept.isA(component))
            std::erase(kept.members, &component);
}

// Climbs from the component to its root, so an inactive or dying ancestor rules it out, just as
// AllObjects skips the whole subtree below one.
bool World::Findable(const Component& component, bool includeInactive) {
    if (component.isDestroying() || (!includeInactive && !component.enabled()))
        return false;
    for (const GameObject* object = &component.gameObject(); object; object = object->m_parent)
        if (object->isDestroying() || (!includeInactive && !object->m_activeSelf))
            return false;
    return true;
}

void World::Wake(GameObject& object) {
    // Does nothing during construction, as EndConstruction wakes the finished trees itself.
    if (m_constructionDepth > 0 || !object.activeInHierarchy() || InDestroyedTree(object))
        return;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (component.isDestroying())
            continue;
        // Awake runs once per component, even if its enabled flag is off; waking the object again
        // later only repeats OnEnable.
        if (!component.m_awoken) {
            component.m_awoken = true;
            component.Awake();
        }
        if (component.m_enabled && object.activeInHierarchy() && !component.isDestroying())
            EnableComponent(component);
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        if (object.m_children[i]->m_activeSelf)
            Wake(*object.m_children[i]);
}

void World::Sleep(GameObject& object) {
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
        DisableComponent(*object.m_components[i]);
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        Sleep(*object.m_children[i]);
}

// The flag, slot and start entry are set before OnEnable, so a hook that disables the component
// again finds consistent state. Start is queued only if it has not run yet.
void World::EnableComponent(Component& component) {
    if (component.m_live)
        return;
    component.m_live = true;
    component.m_updateSlot = m_live.size();
    m_live.push_back(&component);
    if (!component.m_started)
        m_pendingStart.emplace_back(&component);
    component.OnEnable();
}

void World::DisableComponent(Component& component) {
    if (!component.m_live)
        return;
    // Off the frame list and without routines before OnDisable runs, so a nested disable from that
    // hook returns at once.
    ForgetLive(component);
    m_routines.StopAll(component);
    component.OnDisable();
}

void World::ForgetLive(Component& component) {
    component.m_live = false;
    if (component.m_updateSlot < m_live.size() && m_live[component.m_updateSlot] == &component) {
        // Leaves a hole instead of erasing, because a pass may be walking the list and the other
        // components' slots must stay valid.
        m_live[component.m_updateSlot] = nullptr;
        ++m_liveHoles;
    }
    component.m_updateSlot = ~std::size_t{0};
}

bool World::InDestroyedTree(const GameObject& object) {
    // m_destroying is set as soon as Destroy is called, so an object merely waiting in the queue
    // already counts.
    for (const GameObject* up = &object; up; up = up->m_parent)
        if (up->m_destroying)
            return true;
    return false;
}

void World::BeginConstruction() { ++m_constructionDepth; }

void World::EndConstruction() {
    if (--m_constructionDepth > 0)
        return;
    // Moved out before waking, since Awake may open a construction scope of its own and fill the
    // list again.
    auto constructed = std::move(m_constructed);
    m_constructed.clear();
    std::unordered_set<GameObject*> built;
    for (auto& ref : constructed)
        if (ref)
            built.insert(ref.get());
    // Wake only the tops of the built trees, in creation order; Wake walks down into children.
    for (auto& ref : constructed) {
        // For a root R built with a child C, both are in built: C is skipped because its parent is
        // there, and Wake(R) reaches it. The reference is read again here because an earlier Wake
        // may have destroyed the object. Duplicates do no harm, as Wake skips what is already
        // awake and live.
        GameObject* object = ref.get();
        if (object && !built.contains(object->m_parent))
            Wake(*object);
    }
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> all;
    // Depth first, parents before children, the active scene before the persistent one. The result
    // holds plain pointers, valid only until an object is freed; a deferred Destroy leaves them
    // usable until the queue is processed.
    auto visit = [&](auto& self, GameObject& object) -> void {
        if (object.isDestroying() || (!includeInactive && !object.m_activeSelf))
            return;
        all.push_back(&object);
        for (auto& child : object.m_children)
            self(self, *child);
    };
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()})
        for (auto& root : scene->m_roots)
            visit(visit, *root);
    return all;
}

// ---------------------------------------------------------------------------- destruction

void World::Destroy(GameObject& object) {
    if (object.m_destroying)
        return;
    // Lookups skip the object from now on, but its components keep getting their update hooks
    // until the queue is processed. The flag also keeps it from being queued twice.
    object.m_destroying = true;
    m_destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.m_destroying)
        return;
    component.m_destroying = true;
    m_destroyQueue.emplace_back(&component);
}

// Frees the object before returning, so the caller's reference is dead afterwards.
void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void World::ProcessDestroyQueue() {
    // Destroying may queue more (OnDestroy destroying others): drain until empty.
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& ref : queue) {
            Object* target = ref.get();
            // Already freed, for example as a child of an object earlier in the queue.
            if (!target)
                continue;
            if (auto* object = dynamic_cast<GameObject*>(target))
                DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyNow(*component);
        }
    }
}

void World::NotifyDestroyed(GameObject& object) {
    // Set before the hooks run, so that whatever they attach to this tree never wakes. Children
    // are notified before the object's own components, and nothing is freed until the hooks of the
    // whole tree have run.
    object.m_destroying = true;
    // Index loops: a hook may still add children or components while the tree goes.
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        NotifyDestroyed(*object.m_children[i]);
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        DisableComponent(component);
        component.m_destroying = true;
        // A component that never woke gets no OnDestroy either.
        if (component.m_awoken)
            component.OnDestroy();
    }
}

void World::DestroyNow(GameObject& object) {
    NotifyDestroyed(object);
    std::unique_ptr<GameObject> owned = Detach(object);
    owned.reset();
}

void World::DestroyNow(Component& component) {
    DisableComponent(component);
    component.m_destroying = true;
    if (component.m_awoken)
        component.OnDestroy();
    // Must come before the erase below, which frees the component: isA can still recognise its
    // type here.
    Unregister(component, true);
    auto& list = component.m_gameObject->m_components;
    std::erase_if(list, [&](const auto& owned) { return owned.get() == &component; });
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& siblings = object.m_parent ? object.m_parent->m_children : object.m_scene->m_roots;
    // From the back: teardown and scene unloads remove the newest objects first.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            // A reverse iterator's base lies one element further on: with [A, B, C] and it at B,
            // it.base() is C and std::next(it).base() is B, the emptied slot to erase.
            siblings.erase(std::next(it).base());
            return owned;
        }
    return nullptr;
}

// ---------------------------------------------------------------------------- scenes, templates

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    m_sceneBuilders[buildIndex] = {std::move(name), std::move(builder)};
}

void World::LoadScene(int buildIndex) {
    if (!m_sceneBuilders.contains(buildIndex)) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // Later requests in the same frame replace earlier ones. Negative means no request, so scenes
    // need an index of 0 or above.
    m_pendingScene = buildIndex;
}

void World::ProcessSceneLoad() {
    if (m_pendingScene < 0)
        return;
    // Cleared before anything runs, so a LoadScene called by the old scene's teardown or the new
    // scene's Awake stays pending for the next call instead of being lost.
    const int index = std::exchange(m_pendingScene, -1);
    while (!m_activeScene->m_roots.empty())
        DestroyNow(*m_activeScene->m_roots.back());
    const auto& [name, builder] = m_sceneBuilders.at(index);
    // Has to be in place before the builder runs, because CreateObject adds roots to
    // m_activeScene.
    m_activeScene = std::make_unique<Scene>(index, name);
    BeginConstruction();
    builder(*m_activeScene);
    EndConstruction();
    Log::Info("Scene '" + name + "' loaded");
    // Listeners see objects that have had Awake and OnEnable, but Start comes later, in
    // RunPendingStarts.
    OnSceneLoaded.Invoke(*m_activeScene);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    if (root->m_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of '" + object.name() + "'");
        while (root->m_parent)
            root = root->m_parent;
    }
    if (root->m_scene == m_persistentScene.get())
        return;
    // Detach finds the owning list through m_scene, so the scene may only be changed afterwards.
    // No hooks fire; the object simply changes lists.
    std::unique_ptr<GameObject> owned = Detach(*root);
    root->m_scene = m_persistentScene.get();
    m_persistentScene->m_roots.push_back(std::move(owned));
}

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    m_templates[name] = std::move(builder);
}

bool World::HasTemplate(const std::string& name) const { return m_templates.contains(name); }

GameObject* World::Instantiate(const std::string& templateName, Transform* parent) {
    auto it = m_templates.find(templateName);
    if (it == m_templates.end()) {
        Log::Error("No template named '" + templateName + "'");
        return nullptr;
    }
    BeginConstruction();
    GameObject& root = CreateObject(templateName, parent);
    // Waking the tree may destroy the root again; the handle then yields null instead of a
    // dangling pointer. Inside an outer construction scope the tree is returned still asleep.
    Ref<GameObject> handle(&root);
    it->second(root);
    EndConstruction();
    return handle.get();
}

// ---------------------------------------------------------------------------- application state

void World::SetPaused(bool paused) {
    if (paused == m_paused)
        return;
    // Set before the broadcast, so a callback asking for the same state returns at once. Step does
    // not read this flag: stopping game time is up to the time scale.
    m_paused = paused;
    AudioMixer::SetPaused(paused); // a paused game is a silent one
    for (GameObject* object : AllObjects(false))
        for (Component* component : object->GetComponents<Component>())
            if (component->isActiveAndEnabled())
                component->OnApplicationPause(paused);
}

void World::RequestQuit() {
    if (m_quitRequested)
        return;
    m_quitRequested = true;
    for (GameObject* object : AllObjects(false))
        for (Component* component : object->GetComponents<Component>())
            if (component->isActiveAndEnabled())
                component->OnApplicationQuit();
    // Systems are told after the components, so component quit handlers run before OnQuit.
    // Stepping does not stop by itself; quitRequested only reports the flag.
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnQuit();
}

} // namespace Engine
