#include "OffscreenScene.h"

#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace Engine;

namespace {

GameObject& AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                    const glm::vec3& position) {
    auto& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

DirectionalLight& AddSun(const glm::vec3& eulerDegrees) {
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles(eulerDegrees);
    return sun.AddComponent<DirectionalLight>();
}

} // namespace

TEST_F(OffscreenScene, RedBoxInFrontOfTheCameraFillsTheCentre) {
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 1, 1};
    AddMesh("Box", MeshFactory::Box(glm::vec3(1.0f)), Material::Create({1, 0, 0, 1}), {0, 0, 3});
    AddSun({30, 20, 0});
    const Image frame = RenderToPng();
    ASSERT_EQ(frame.width, 160);
    ASSERT_EQ(frame.height, 240);
    const glm::u8vec4 centre = frame.Pixel(80, 120);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    const glm::u8vec4 corner = frame.Pixel(2, 2);
    EXPECT_EQ(corner, glm::u8vec4(0, 0, 255, 255));
}
