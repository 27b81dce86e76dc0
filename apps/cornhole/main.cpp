#include "GameOptions.h"
#include "GameSession.h"

#include "engine/platform/FrameLoop.h"

#include <memory>

int main(int argc, char** argv) {
    GameOptions options;
    if (auto exitCode = ParseGameOptions(argc, argv, options))
        return Engine::FrameLoop::Exit(*exitCode);
    // The session lives on the heap: in a page, main returns while the frames go on.
    auto session = std::make_shared<GameSession>(std::move(options));
    if (const int exitCode = session->Start())
        return Engine::FrameLoop::Exit(exitCode);
    return Engine::FrameLoop::Run([session] { return session->Frame(); }, [session] { return session->Finish(); },
                                  session->onVirtualClock());
}
