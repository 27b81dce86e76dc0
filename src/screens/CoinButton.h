#pragma once

namespace Zibbet::UI {
class PushButton;
}

namespace Zibbet::Scene::MainScene::UI {

// The big payout button of the win popup and the bonus panel: a gold button with a deep gold
// coin, a large amount, a shine and a bounce that ask to be tapped.
class CoinButton {
public:
    static void Dress(Zibbet::UI::PushButton& button);
};

} // namespace Zibbet::Scene::MainScene::UI
