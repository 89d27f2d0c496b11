// crayon-garden: for now a headless loop of a few seconds.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int main() {
    Platform::Log::Info("Crayon Garden starting");
    Platform::Engine::Step(0.1);
    Platform::Log::Info("Crayon Garden stopped");
    return 0;
}
